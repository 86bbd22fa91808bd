#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

namespace vorlen {

class Navigator;

// Two rows about a chat speaker: "Signaler {name}" answers "report", "Bloquer {name}" answers
// "block"; closing it otherwise answers nothing.
class ReportBlockPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReportBlockPanel(const QString& name, QWidget* parent = nullptr);

Q_SIGNALS:
    void answered(const QString& word);
};

QCoro::Task<std::optional<QString>> askReportOrBlock(Navigator& navigator, QString name);

}  // namespace vorlen
