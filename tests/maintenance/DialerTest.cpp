// The dialer on a pseudo-terminal standing in for the modem's serial port: the exact bytes the
// modem receives, in their order around the user's pick-up, and what is never sent.

#include "Dialer.h"

#include "MaintenanceTestPrinters.h"
#include "PseudoTerminal.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace maintenance;

namespace {

// The port setting is always "com1", but the device setting names the pseudo-terminal, and a
// non-empty device setting takes the place of the path derived from the port (see dialerDevicePath
// below).
DialRequest requestFor(const testsupport::PseudoTerminal& modem, const QString& number)
{
    DialRequest request;
    request.number = number;
    request.portSetting = QStringLiteral("com1");
    request.deviceSetting = modem.devicePath();
    return request;
}

// Each number is written unchanged after "ATDT" and ended with CRLF. The pick-up callback runs
// after that write and before "ATH\r\n".
TEST(Dialer, WritesTheNumberAsStoredThenHangsUpAfterThePickUp)
{
    struct Case {
        const char* name;
        QString number;
        QByteArray dialled;
    };
    const Case cases[] = {
        {"digits", QStringLiteral("5551234"), "ATDT5551234\r\n"},
        {"blanks and hyphens", QStringLiteral("555 123-4567"), "ATDT555 123-4567\r\n"},
        {"international", QStringLiteral("+44 (20) 7946-0000"), "ATDT+44 (20) 7946-0000\r\n"},
        {"pauses, tone and codes", QStringLiteral("9,W*70#P1T2"), "ATDT9,W*70#P1T2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::PseudoTerminal modem;
        ASSERT_TRUE(modem.isOpen());
        QByteArray atPickUp;
        const DialOutcome outcome = dialNumber(requestFor(modem, c.number), [&] {
            // The read is exactly as long as the dial command, so the hang-up that follows is left
            // for the five-byte read below.
            atPickUp = modem.read(static_cast<int>(c.dialled.size()));
        });
        EXPECT_EQ(outcome.problem, std::nullopt);
        // The handset is picked up while the modem has the number alone: no hang-up yet.
        EXPECT_EQ(atPickUp, c.dialled);
        EXPECT_EQ(modem.read(5), QByteArray("ATH\r\n"));
    }
}

// A refused number sends nothing: the next number dialled is the first thing the modem reads.
TEST(Dialer, RefusesAnythingButDialCharactersAndSendsNothing)
{
    struct Case {
        const char* name;
        QString number;
    };
    // Refused cases are an 'x' extension, a CR/LF that would start a second command, a semicolon,
    // a lower-case 'w' (upper-case 'W' is accepted above) and letters. Each returns "Unable to
    // dial number." with an empty field, and the callback is never called.
    const Case cases[] = {
        {"an extension", QStringLiteral("555-1234 x12")},
        {"a modem command", QStringLiteral("555\r\nATZ")},
        {"a semicolon", QStringLiteral("555;H")},
        {"lower-case pause", QStringLiteral("9w555")},
        {"letters", QStringLiteral("1-800-FLOWERS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::PseudoTerminal modem;
        ASSERT_TRUE(modem.isOpen());
        bool pickedUp = false;
        const DialOutcome refused =
            dialNumber(requestFor(modem, c.number), [&] { pickedUp = true; });
        EXPECT_EQ(refused.problem, (core::Problem{QStringLiteral("Unable to dial number."), {}}));
        EXPECT_FALSE(pickedUp);
        // The follow-up dial passes an empty callback, which dialNumber accepts. Reading exactly
        // 12 bytes ("ATDT1\r\n" is 7, "ATH\r\n" is 5) and finding only this dial shows the refused
        // dial wrote nothing.
        dialNumber(requestFor(modem, QStringLiteral("1")), {});
        EXPECT_EQ(modem.read(12), QByteArray("ATDT1\r\nATH\r\n"));
    }
}

TEST(Dialer, AnEmptyNumberDialsNothing)
{
    testsupport::PseudoTerminal modem;
    ASSERT_TRUE(modem.isOpen());
    bool pickedUp = false;
    // A number of blanks only is not a problem, but nothing is written and there is no pick-up.
    // The 12-byte read below then holds only the "2" dial.
    const DialOutcome outcome =
        dialNumber(requestFor(modem, QStringLiteral("  ")), [&] { pickedUp = true; });
    EXPECT_EQ(outcome.problem, std::nullopt);
    EXPECT_FALSE(pickedUp);
    dialNumber(requestFor(modem, QStringLiteral("2")), {});
    EXPECT_EQ(modem.read(12), QByteArray("ATDT2\r\nATH\r\n"));
}

TEST(Dialer, ThePortSettingNamesTheDevice)
{
    struct Case {
        const char* name;
        QString setting;
        int previous;
        int port;
    };
    // dialerPortNumber takes com1 to com4 in any case as the port. An empty setting, com5 or
    // another word keeps the previous port, and with no previous port (0) it gives port 1; for
    // example "com5" after port 3 gives 3.
    const Case cases[] = {
        {"com1", QStringLiteral("com1"), 3, 1},
        {"com3", QStringLiteral("com3"), 1, 3},
        {"upper case", QStringLiteral("COM4"), 1, 4},
        {"missing key read as its default", QStringLiteral("com1"), 2, 1},
        {"empty, as Setup writes with no choice", QString(), 2, 2},
        {"com5 keeps the previous dial's", QStringLiteral("com5"), 3, 3},
        {"another word keeps the previous", QStringLiteral("modem"), 4, 4},
        {"nothing dialled yet: the first", QStringLiteral("lpt1"), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dialerPortNumber(c.setting, c.previous), c.port);
    }
    // With no device setting, port N maps to /dev/ttyS(N-1), so 3 gives /dev/ttyS2; a device
    // setting is returned as it stands.
    EXPECT_EQ(dialerDevicePath(1, QString()), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(dialerDevicePath(3, QString()), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(dialerDevicePath(3, QStringLiteral("/dev/ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(dialerPortName(3), QStringLiteral("COM3"));
}

// The device is opened only if it is there (never made as a file), and not shared.
TEST(Dialer, ADeviceMissingOrHeldElsewhereIsNotOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DialRequest request;
    request.number = QStringLiteral("5551234");
    request.portSetting = QStringLiteral("com3");
    // The device path is in an empty temporary directory, so it does not exist.
    request.deviceSetting = dir.filePath(QStringLiteral("ttyS2"));
    const DialOutcome missing = dialNumber(request, {});
    EXPECT_EQ(missing.problem, (core::Problem{QStringLiteral("Unable to open COM3"), {}}));
    // The reported port comes from the "com3" setting, not from the device path, and the failed
    // open must not create the file.
    EXPECT_EQ(missing.port, 3);
    EXPECT_FALSE(QFileInfo::exists(request.deviceSetting));

    testsupport::PseudoTerminal modem;
    ASSERT_TRUE(modem.isOpen());
    // A second descriptor takes an exclusive, non-blocking flock on the same terminal. dialNumber
    // must then fail, naming COM2 from the port setting.
    const int other = ::open(modem.devicePath().toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    request.deviceSetting = modem.devicePath();
    request.portSetting = QStringLiteral("com2");
    EXPECT_EQ(dialNumber(request, {}).problem,
              (core::Problem{QStringLiteral("Unable to open COM2"), {}}));
    ::close(other);
    // Once the lock is released, the same request succeeds.
    EXPECT_EQ(dialNumber(request, {}).problem, std::nullopt);
    // The 18 bytes (13 + 5) are this dial alone, so the locked attempt wrote nothing.
    EXPECT_EQ(modem.read(18), QByteArray("ATDT5551234\r\nATH\r\n"));
}

} // namespace
