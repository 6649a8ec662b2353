#pragma once
// Offered while the books are the sample company: look around it, or delete the sample data and
// set up one's own company; the deletion only to a user who may set up the company.

#include <QDialog>

class QRadioButton;

namespace app {

class TfrmWelcome : public QDialog {
    Q_OBJECT
public:
    // deletionOffered: what CompanySetUpAccess::offered() answers for the user.
    TfrmWelcome(bool deletionOffered, QWidget* parent = nullptr);
    // True when OK was pressed with "Delete sample company and set up my own" chosen.
    bool deleteSampleChosen() const;

private:
    QRadioButton* m_lookAtSample;
    QRadioButton* m_deleteSample = nullptr; // only when offered
};

} // namespace app
