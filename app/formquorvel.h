#pragma once

#include <QMainWindow>

// The one main window of the program.
class TFormQuorvel : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormQuorvel(QWidget* parent = nullptr);
};
