#pragma once

#include <QApplication>

// The application object. Every event goes through the error handler, so that an
// exception thrown by any handler is shown and the event loop goes on.
class TQuorvelApplication : public QApplication {
    Q_OBJECT

public:
    TQuorvelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
