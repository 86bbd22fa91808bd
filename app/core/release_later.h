#pragma once

#include <QObject>

#include <memory>

namespace vorlen {

// For a unique_ptr to an object that may be inside one of its own signals when its owner goes.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Stops `listener` hearing an owned object and deletes the object on a later turn of the event
// loop: it may be in the middle of emitting the signal that led here.
template <typename T>
void releaseLater(std::unique_ptr<T>& owned, const QObject* listener) {
    if (!owned) return;
    QObject::disconnect(owned.get(), nullptr, listener, nullptr);
    owned.release()->deleteLater();
}

}  // namespace vorlen
