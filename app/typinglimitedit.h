#pragma once

#include <QLineEdit>

// A line edit whose character limit holds for what the user types, pastes or drops only:
// a text put in by setText, such as one read from the settings, is kept whole however
// long it is, so that it is also saved whole. Where the text is longer than the limit,
// the user can only shorten it.
class TTypingLimitEdit : public QLineEdit {
    Q_OBJECT

public:
    TTypingLimitEdit(int typingLimit, QWidget* parent);

    // True for a text the user's edit must not give: past the limit and longer than the
    // text before the edit.
    bool Refuses(const QString& text) const;

protected:
    bool event(QEvent* event) override;

private:
    qsizetype FTypingLimit;
    // The length of the text before the edit in progress.
    qsizetype FLength = 0;
    // True while the edit handles the user's input, in whose course every change of the
    // text comes from the user.
    bool FUserInput = false;
};
