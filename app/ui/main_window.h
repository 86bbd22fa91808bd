#pragma once

#include <QWidget>

namespace vorlen {

// The one top-level window; screens live inside it.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    static constexpr int kMinWidth = 720;
    static constexpr int kMinHeight = 620;
};

}  // namespace vorlen
