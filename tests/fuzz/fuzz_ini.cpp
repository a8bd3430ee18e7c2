/*
 * Parses arbitrary bytes as an INI file and reads the settings from it. It then sets one value,
 * serializes, reparses the output and traps unless the value reads back as written, so
 * serialization must hold up against whatever sections and keys the fuzzer put in the file.
 */
#include "data/ini_file.h"
#include "data/settings.h"
#include "fuzz_options.h"

#include <cstddef>
#include <cstdint>

using namespace linvora;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::useDefaultMaxLen(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    readSettings(ini);
    // Writing a value and reading it back must give that value.
    ini.setValue(QStringLiteral("BasicSet"), QStringLiteral("default_xinban"), QStringLiteral("4"));
    IniFile again;
    again.parse(ini.serialize());
    if (again.readString(QStringLiteral("BasicSet"), QStringLiteral("default_xinban"), {}) !=
        QStringLiteral("4"))
        __builtin_trap();
    return 0;
}
