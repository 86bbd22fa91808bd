#pragma once

#include <QObject>

namespace vorlen {

// A controller or service that screens watch: it emits changed() after every change of its
// state, and nothing once disposed.
class Observable : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void dispose() { _disposed = true; }
    bool disposed() const { return _disposed; }

Q_SIGNALS:
    void changed();

protected:
    void notify() {
        if (!_disposed) Q_EMIT changed();
    }

private:
    bool _disposed = false;
};

}  // namespace vorlen
