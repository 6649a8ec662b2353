#pragma once
// "CSV Column Layout": how one bank writes its CSV statements, a field per setting of the layout
// (the keys of `tamsel-cli bank layout`), saved for the bank once it can read a file.

#include "CsvLayout.h"

#include <QDialog>

#include <map>

class QLineEdit;

namespace ui {
class Messages;
}

namespace store {
class Database;
}

namespace bank {

class TfrmBankCsvLayout : public QDialog {
    Q_OBJECT
public:
    // The bank's saved layout, else the usual one, in the fields.
    TfrmBankCsvLayout(store::Database& db, ui::Messages& messages, int bankID,
                      const QString& bankName, QWidget* parent = nullptr);

    // The field of a setting ("date-column"); its object name is "edt" and the key.
    QLineEdit* field(const QString& key) const;
    // OK: the fields applied and the layout saved, or the first refusal shown and the dialog
    // kept open; true once saved.
    bool save();

private:
    store::Database& m_db;
    ui::Messages& m_messages;
    int m_bankID;
    std::map<QString, QLineEdit*> m_fields;
};

} // namespace bank
