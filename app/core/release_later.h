#pragma once

#include <QObject>

#include <memory>

namespace vorlen {

// Stops `listener` hearing an owned object and deletes the object on a later turn of the event
// loop: it may be in the middle of emitting the signal that led here.
template <typename T>
void releaseLater(std::unique_ptr<T>& owned, const QObject* listener) {
    if (!owned) return;
    QObject::disconnect(owned.get(), nullptr, listener, nullptr);
    owned.release()->deleteLater();
}

}  // namespace vorlen
