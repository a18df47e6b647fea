#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What a text prompt asks: the caption, the label over the text box and the text it starts
// with; for a folder's path, the box completes folder paths as they are typed.
struct TTextPromptRequest {
    QString Caption;
    QString Label;
    QString Text;
    bool CompletesFolders = false;
};

// Every prompt of the window for one line of text goes through here, so that a test can
// type the answer in place of the user.
class TTextPrompts {
public:
    using TAnswerer = std::function<std::optional<QString>(const TTextPromptRequest&)>;

    // Shows a modal prompt over the parent and returns the text entered, or nothing when the
    // user cancelled; with an answerer set, asks the answerer instead and shows nothing.
    static std::optional<QString> Ask(QWidget* parent, const TTextPromptRequest& request);

    // Sets the answerer; an empty one shows the real prompts again.
    static void SetAnswerer(TAnswerer answerer);
};

// Answers every text prompt while it lives, and shows the real prompts again when it ends.
class TTextPromptAnswerer {
public:
    explicit TTextPromptAnswerer(TTextPrompts::TAnswerer answerer) {
        TTextPrompts::SetAnswerer(std::move(answerer));
    }
    ~TTextPromptAnswerer() { TTextPrompts::SetAnswerer({}); }
    TTextPromptAnswerer(const TTextPromptAnswerer&) = delete;
    TTextPromptAnswerer& operator=(const TTextPromptAnswerer&) = delete;
};
