// The kill test's child: writes sittings to the learning record given on the
// command line, one transaction each, as fast as it can, until it is killed. It
// prints one empty line when the store is open, so that the test can time its
// kill from the first write and not from the process start (which takes longer
// than the whole window the kill should fall in).
// Usage: record_kill_child <database> <number of the first sitting>
#include "record_kill_sitting.h"

#include <QCoreApplication>

#include <cstdio>

using namespace linvora::record;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    RecordStore store;
    if (store.open(QString::fromLocal8Bit(argv[1])).result != RecordStore::Opened::Existing)
        return 1;
    const int profile = store.profiles().first().id;
    std::fputc('\n', stdout);
    std::fflush(stdout);
    for (int number = QByteArray(argv[2]).toInt();; ++number) {
        if (!store.write(kill::sitting(profile, number)))
            return 1;
    }
}
