#pragma once
// Keys that two controls of one window both answer to with Alt. Controls visible together are one
// scope: each page of a wizard or tab widget with everything outside it. A label with a buddy
// stands for its buddy; the titles of a menu bar, and the items of each menu, are scopes of their
// own.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

struct MnemonicClash {
    QChar key;
    QString first; // the controls as a reader finds them: kind, object name, text
    QString second;
};

// Each clash once, however many scopes hold it. Windows owned by `window` (its dialogs and
// pop-up menus' own windows) are not part of it.
QList<MnemonicClash> mnemonicClashes(QWidget* window);
// "Alt+B: QLabel for QLineEdit edtBankName "&Bank Name:" and QPushButton btnBack "< &Back""
QString describe(const MnemonicClash& clash);

// The labels of `window`, on every page, whose Alt key does nothing: one without a buddy shows its
// "&" as it is ("&Currency:"), and one whose buddy takes no focus underlines a key that goes
// nowhere. Each as "QLabel "&Currency:" has no buddy" or "QLabel "&GL Account:" for
// ui::AccountEntry accTaxGLAccount, which takes no focus".
QStringList deadMnemonics(QWidget* window);

} // namespace testsupport
