#pragma once
// A combo box that chooses a row of one lookup table by its key. The Delete key clears it (the
// field becomes null); dropping it down first rereads the table when another workstation wrote.

#include "LookupTable.h"

#include <QComboBox>

#include <optional>

class dmLookUps;

namespace ui {

class LookupListModel;
class LookupRows;

class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    // showNumber: the drop-down lists the number after the name (account lookups).
    LookupComboBox(dmLookUps& lookups, LookupTable table, QWidget* parent = nullptr,
                   bool showNumber = false);

    std::optional<qint64> currentId() const;
    // An id that is not in the table shows nothing.
    void setCurrentId(std::optional<qint64> id);
    const LookupRows& lookupRows() const;
    LookupTable table() const;

    void showPopup() override;

signals:
    // The user chose a row or cleared the box.
    void idChosen(std::optional<qint64> id);
    void valueEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void keepIdAcrossReread();

    dmLookUps& m_lookups;
    LookupListModel* m_model;
    std::optional<qint64> m_id;
};

} // namespace ui
