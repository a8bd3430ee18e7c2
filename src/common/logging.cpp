/*
 * Defines the linvora category and switches it on or off from LINVORA_DEBUG.
 */
#include "common/logging.h"

namespace linvora {

Q_LOGGING_CATEGORY(lcLinvora, "linvora")

void setUpLogging() {
    // Unset or non-numeric values read as 0, which means off.
    const bool debug = qEnvironmentVariableIntValue("LINVORA_DEBUG") != 0;
    QLoggingCategory::setFilterRules(debug ? QStringLiteral("linvora*=true")
                                           : QStringLiteral("linvora*=false"));
}

} // namespace linvora
