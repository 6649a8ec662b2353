#pragma once

// Tamsel.ini beside the executable (an installed program's in the user's configuration folder,
// see store::programPlaces), section [General]. A missing file or key reads its default.
// Each write changes only its own key's line: line endings, blank lines, keys, comments and
// backslash paths written by hand stay as they are; booleans are written "1"/"0". The file is
// written aside and renamed into place, so a failed write leaves the old one whole.

#include <QString>

namespace app {

struct ProgramSettingsValues {
    bool viewToolbar = true;
    bool viewCompanyName = true;
    bool viewConfirmExit = false;
    bool viewSummaryAtStart = false; // the summary window opens once the program has started
    QString system = QStringLiteral("Time Billing"); // "AP", "AR", "GL" or "Time Billing"
    QString database;                                // data directory set by hand; may be empty
    QString dialerPort = QStringLiteral("com1");
    QString dialerDevice; // set by hand: the device the dialer's port opens; empty: the system's
    bool printRichText = false;
};

class ProgramSettings {
public:
    explicit ProgramSettings(const QString& programDirectory);

    QString path() const { return m_path; }
    ProgramSettingsValues read() const;

    // Each returns false when the file could not be written.
    bool writeViewToolbar(bool shown);
    bool writeViewCompanyName(bool shown);
    bool writeViewConfirmExit(bool confirm);
    bool writeViewSummaryAtStart(bool shown);
    bool writeSystem(const QString& system);
    bool writeDialerPort(const QString& port);

private:
    bool writeBool(const char* key, bool value);
    bool writeText(const char* key, const QString& value);

    QString m_path;
};

} // namespace app
