#pragma once
// One account of the chart: number, name, type, suspension and notes. The save checks and the
// new account's identifier come from the chart's rules.

#include "GLAccounts.h"
#include "RecordWindow.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace ui {
class MemoEdit;
}

namespace gl {

class TfrmGLAccount : public ui::RecordWindow {
    Q_OBJECT
public:
    // glAccountID: nullopt for a new account.
    TfrmGLAccount(const ui::WindowContext& context, std::optional<int> glAccountID,
                  QWidget* parent = nullptr);

    QLineEdit* accountNo() const { return m_number; }
    QLineEdit* accountName() const { return m_name; }
    QCheckBox* suspended() const { return m_suspended; }
    QButtonGroup* typeGroup() const { return m_type; }
    ui::MemoEdit* notes() const { return m_notes; }

protected:
    QString recordName() const override;
    SaveResult save() override;

private:
    QWidget* makeGeneralPage();
    void load(const GLAccountRow& account);
    GLAccountRow edited() const;

    std::optional<GLAccountRow> m_original;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QCheckBox* m_suspended;
    QButtonGroup* m_type;
    ui::MemoEdit* m_notes;
};

} // namespace gl
