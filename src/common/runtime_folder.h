// Qt looks for its per-user runtime folder (XDG_RUNTIME_DIR) while a GUI
// application starts, and warns on every look when the session set none (a plain
// console, su, a container). A desktop session always sets it; elsewhere the
// programs give Qt the private folder it would fall back to, so a start is quiet.
#pragma once

namespace linvora {

// When XDG_RUNTIME_DIR is unset or not an absolute path, points it at
// <temp>/runtime-<user>, made private when missing. A folder there that is not a
// private folder of ours (another owner, open to others, a link) is left alone,
// and so is the variable: Qt's own warning then tells of a real problem. Call it
// before the application object is made.
void ensureRuntimeFolder();

} // namespace linvora
