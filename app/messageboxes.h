#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// What a message box asks: the question the user would see.
struct TMessageBoxRequest {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Caption;
    QString Text;
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
};

// Every message box of the window goes through here, so that a test can answer it in
// place of the user.
class TMessageBoxes {
public:
    using TAnswerer = std::function<QMessageBox::StandardButton(const TMessageBoxRequest&)>;

    // Shows a modal box over the parent and returns the button pressed; with an answerer
    // set, asks the answerer instead and shows nothing.
    static QMessageBox::StandardButton Show(QWidget* parent, const TMessageBoxRequest& request);

    // Sets the answerer; an empty one shows the real boxes again.
    static void SetAnswerer(TAnswerer answerer);

    // Tells the user something with an OK button, under the window's title.
    static void Tell(QWidget* window, QMessageBox::Icon icon, const QString& text);
};

// Answers every message box while it lives, and shows the real boxes again when it ends.
class TMessageBoxAnswerer {
public:
    explicit TMessageBoxAnswerer(TMessageBoxes::TAnswerer answerer) {
        TMessageBoxes::SetAnswerer(std::move(answerer));
    }
    ~TMessageBoxAnswerer() { TMessageBoxes::SetAnswerer({}); }
    TMessageBoxAnswerer(const TMessageBoxAnswerer&) = delete;
    TMessageBoxAnswerer& operator=(const TMessageBoxAnswerer&) = delete;
};
