#pragma once
// One item: number, description, price, tax codes, type, the two unit costs (the weighted average
// read-only until "Read Only" is cleared), the sales, COGS and inventory accounts and notes. A new
// item has its number taken from ItemCtl before the window shows.

#include "Items.h"
#include "RecordWindow.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class AccountEntry;
class LookupComboBox;
class MemoEdit;
} // namespace ui

namespace reference {

class TfrmItem : public ui::RecordWindow {
    Q_OBJECT
public:
    enum Page { GeneralPage, AccountsPage, NotesPage };

    TfrmItem(const ui::WindowContext& context, qint64 itemID, QWidget* parent = nullptr);
    TfrmItem(const ui::WindowContext& context, const Item& newItem, QWidget* parent = nullptr);
    // Takes the new item's numbers, asking Retry/Cancel while another workstation holds them;
    // null when the user cancelled.
    static TfrmItem* createNew(const ui::WindowContext& context, QWidget* parent = nullptr);

    QLineEdit* itemNo() const { return m_itemNo; }
    QLineEdit* itemDescription() const { return m_description; }
    QLineEdit* unitPrice() const { return m_unitPrice; }
    QLineEdit* taxCodes() const { return m_taxCodes; }
    ui::LookupComboBox* itemType() const { return m_itemType; }
    QLineEdit* wgtAvgCost() const { return m_wgtAvgCost; }
    QCheckBox* readOnly() const { return m_readOnly; }
    QLineEdit* standardCost() const { return m_standardCost; }
    ui::AccountEntry* salesAccount() const { return m_sales; }
    ui::AccountEntry* cogsAccount() const { return m_cogs; }
    ui::AccountEntry* inventoryAccount() const { return m_inventory; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    bool confirmSave() override;
    SaveResult save() override;

private:
    TfrmItem(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent);
    QWidget* makeGeneralPage();
    QWidget* makeAccountsPage();
    void load(const Item& item);
    std::variant<Item, core::Problem> edited() const;

    Item m_item;
    std::optional<Item> m_original;
    core::AcceptedWarnings m_accepted;
    QLineEdit* m_itemNo;
    QCheckBox* m_suspended;
    QLineEdit* m_description;
    QLineEdit* m_unitPrice;
    QLineEdit* m_taxCodes;
    ui::LookupComboBox* m_itemType;
    QLineEdit* m_wgtAvgCost;
    QCheckBox* m_readOnly;
    QLineEdit* m_standardCost;
    ui::AccountEntry* m_sales = nullptr;
    ui::AccountEntry* m_cogs = nullptr;
    ui::AccountEntry* m_inventory = nullptr;
    ui::MemoEdit* m_notes;
};

} // namespace reference
