#include "app/editnamesdialog.h"
#include "app/errorhandler.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "renamer/folderrenamer.h"

#include <QAction>
#include <QMenu>

// New names given by hand: one Preview edited in place in the list, the Previews of the
// selected entries edited as text, and every entry given back to the rules. The renamer
// keeps these names through later passes of the rules and plans them like any Preview.

// The commands go at the end of the list's context menu; F2 edits in place while the list
// has the focus.
void TFormQuorvel::CreateHandEditCommands() {
    ActEditNewName1 = new QAction(tr("Edit &New Name"), this);
    ActEditNewName1->setShortcut(QKeySequence(Qt::Key_F2));
    ActEditNewName1->setShortcutContext(Qt::WidgetShortcut);
    lvFiles->addAction(ActEditNewName1);
    ActEditNamesAsText1 = new QAction(tr("Edit Names as &Text..."), this);
    ActClearHandEdits1 = new QAction(tr("&Clear Hand Edits"), this);
    PopupMenu2->addSeparator();
    const std::pair<QAction*, void (TFormQuorvel::*)()> commands[] = {
        {ActEditNewName1, &TFormQuorvel::ActEditNewName1Execute},
        {ActEditNamesAsText1, &TFormQuorvel::ActEditNamesAsText1Execute},
        {ActClearHandEdits1, &TFormQuorvel::ActClearHandEdits1Execute},
    };
    for (const auto& [action, handler] : commands) {
        PopupMenu2->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    }
    ActEditNewName1->setObjectName(QStringLiteral("ActEditNewName1"));
    ActEditNamesAsText1->setObjectName(QStringLiteral("ActEditNamesAsText1"));
    ActClearHandEdits1->setObjectName(QStringLiteral("ActClearHandEdits1"));
    // An entry edited by hand is selected: the view shows it so.
    connect(FListModel.get(), &TListEntriesModel::EditedByHand, this,
            [this] { Guarded([this] { EntriesToSelection(); }); });
}

// The focused entry's Preview becomes a line edit holding it, brought up to date first.
void TFormQuorvel::ActEditNewName1Execute() {
    const QModelIndex focused = lvFiles->currentIndex();
    if (FProcessing || !focused.isValid()) {
        return;
    }
    FlushPreviews();
    const QModelIndex preview = focused.siblingAtColumn(TListEntriesModel::colPreview);
    lvFiles->scrollTo(preview);
    lvFiles->edit(preview);
}

// The selected entries, in list order, with their Previews as Process would take them.
void TFormQuorvel::ActEditNamesAsText1Execute() {
    if (FProcessing || FListModel->SelectedCount() == 0) {
        return;
    }
    AwaitValues([this] { EditNamesAsText(); }, {});
}

void TFormQuorvel::EditNamesAsText() {
    std::vector<TNameToEdit> names;
    const TListEntries& entries = FRenamer->Entries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].Selected) {
            names.push_back(
                {row, std::string(entries[row].Name), std::string(entries[row].Preview)});
        }
    }
    TEditNamesDialog dialog(names, this);
    if (dialog.exec() != QDialog::Accepted || dialog.Edits().empty()) {
        return;
    }
    FRenamer->EditByHand(dialog.Edits());
    EntriesToSelection();
}

void TFormQuorvel::ActClearHandEdits1Execute() {
    FRenamer->ClearHandEdits();
}

// A refill drops the names given by hand: the user learns how many went.
void TFormQuorvel::TellHandEditsDropped(std::size_t count) {
    if (count == 0) {
        return;
    }
    TMessageBoxes::Show(
        this,
        {.Icon = QMessageBox::Information,
         .Caption = windowTitle(),
         .Text = tr("The list was refilled: the names of %1 entries edited by hand were dropped.")
                     .arg(count),
         .Buttons = QMessageBox::Ok});
}
