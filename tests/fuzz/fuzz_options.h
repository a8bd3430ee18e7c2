// Options every fuzz target gives libFuzzer before it reads the command line.
#pragma once

#include <cstring>
#include <string>
#include <vector>

namespace linvora::fuzz {

// libFuzzer's own limit is 4 KB or the largest seed, too little to reach a deeply
// nested table of contents (17,000 levels are about 833 KB).
inline constexpr int kMaxInputBytes = 1 << 20;

// Adds -max_len unless the command line sets it. Call from LLVMFuzzerInitialize,
// which runs before libFuzzer parses its flags.
inline void useDefaultMaxLen(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    static std::string option = "-max_len=" + std::to_string(kMaxInputBytes);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, option.data());
    args.push_back(nullptr);
    ++*argc;
    *argv = args.data();
}

} // namespace linvora::fuzz
