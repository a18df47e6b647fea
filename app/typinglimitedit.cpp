#include "app/typinglimitedit.h"

#include <QValidator>

namespace {

// QLineEdit undoes a change of the user's that its validator calls Invalid. It validates
// a text put in by setText too, but keeps it whatever the answer; an Invalid answer there
// would only stop it from undoing the user's next change.
class TTypingLimit : public QValidator {
public:
    explicit TTypingLimit(TTypingLimitEdit* edit) : QValidator(edit), FEdit(edit) {}

    State validate(QString& input, int&) const override {
        return FEdit->Refuses(input) ? Invalid : Acceptable;
    }

private:
    const TTypingLimitEdit* FEdit;
};

} // namespace

TTypingLimitEdit::TTypingLimitEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), FTypingLimit(typingLimit) {
    setValidator(new TTypingLimit(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { FLength = text.size(); });
}

bool TTypingLimitEdit::Refuses(const QString& text) const {
    return FUserInput && text.size() > FTypingLimit && text.size() > FLength;
}

// Keys, input methods, drops and the context menu's commands all arrive as events of the
// edit itself.
bool TTypingLimitEdit::event(QEvent* event) {
    const bool outer = !FUserInput;
    FUserInput = true;
    const bool handled = QLineEdit::event(event);
    if (outer) {
        FUserInput = false;
    }
    return handled;
}
