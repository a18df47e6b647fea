/*
 * Asks for a line of text through one answerer shared by the whole process, or through a modal
 * dialog when none is set.
 */
#include "app/textprompts.h"

#include "app/foldercompleter.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

// A local static is built empty on first use, so no initialisation order matters.
TTextPrompts::TAnswerer& Answerer() {
    static TTextPrompts::TAnswerer answerer;
    return answerer;
}

} // namespace

std::optional<QString> TTextPrompts::Ask(QWidget* parent, const TTextPromptRequest& request) {
    if (Answerer()) {
        return Answerer()(request);
    }
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.Caption);
    dialog.setLabelText(request.Label);
    dialog.setTextValue(request.Text);
    if (request.CompletesFolders) {
        if (auto* box = dialog.findChild<QLineEdit*>()) {
            box->setCompleter(NewFolderCompleter(box));
        }
    }
    // Accepting an empty box returns an empty string, distinct from the nullopt of a cancel.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

void TTextPrompts::SetAnswerer(TAnswerer answerer) {
    Answerer() = std::move(answerer);
}
