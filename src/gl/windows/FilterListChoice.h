#pragma once

// A filter dialog's choice from a fixed list (account types, voucher sources). The dialog keeps
// it as a hidden limit holding the chosen code, so Reset, Cancel and the "is anything set" test
// of the dialog treat it as they treat their own parts; the combo box shows it.

#include <QObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QComboBox;

namespace ui {
class AllSpinBox;
class FilterDialog;
} // namespace ui

namespace gl {

class FilterListChoice : public QObject {
    Q_OBJECT
public:
    // items: the combo's texts in order with the code each stands for.
    FilterListChoice(ui::FilterDialog& dialog, const QString& label, const QString& field,
                     std::vector<std::pair<QString, int>> items);

    QComboBox* comboBox() const { return m_combo; }
    std::optional<int> code() const;
    void setCode(std::optional<int> code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLimit();
    void comboChosen(int index);

    std::vector<std::pair<QString, int>> m_items;
    ui::AllSpinBox* m_limit;
    QComboBox* m_combo;
    bool m_syncing = false;
};

} // namespace gl
