#pragma once

#include <QProgressBar>

// The bar that counts the steps of a preview pass, a reading, a run or an Undo. It shows
// from 0 to a maximum, which a step may raise as the count of steps grows, and holds every
// position inside its range. Hidden, it starts again from 0.
class TProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit TProgressBar(QWidget* parent);

    // Shows the bar at 0 of the maximum; a negative maximum counts as 0.
    void Begin(int maximum);
    // Moves the bar to the position; a maximum above 0 becomes the bar's maximum first.
    void Step(int position, int maximum);
    // Hides the bar and puts it back to 0.
    void End();
};
