#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include "app/core/work_pool.h"
#include "app/ui/kit/network_images.h"

namespace vorlen {
namespace {

// A small file that decodes into a large canvas (within the decode limit): slow to decode.
QString writeLargePicture(const QTemporaryDir& folder, int index) {
    QImage image(3400, 3400, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x) line[x] = uchar((x / 3 + y) & 0xFF);
    }
    const QString path = folder.filePath(QStringLiteral("large-%1.png").arg(index));
    EXPECT_TRUE(image.save(path, "PNG"));
    EXPECT_LT(QFileInfo(path).size(), NetworkImages::kMaxBytes);
    return path;
}

// The window (its loader) and then the application go while pictures are still being decoded;
// nothing of those decodes may run on afterwards. Each test makes its own application, so this
// program has a main() without one.
TEST(PictureDecodeLifetime, DecodesInFlightEndWithTheLoaderBeforeTheApplicationGoes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        int argc = 1;
        char name[] = "exit_tests";
        char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);

        QNetworkAccessManager network;
        auto images = std::make_unique<NetworkImages>(&network);
        QObject owner;
        int delivered = 0;
        constexpr int kPictures = 2;
        int downloaded = 0;
        QEventLoop loop;
        // Queued, so it runs after the loader has taken the reply and started its decode.
        QObject::connect(
            &network, &QNetworkAccessManager::finished, &loop,
            [&] {
                if (++downloaded == kPictures) loop.quit();
            },
            Qt::QueuedConnection);
        for (int i = 0; i < kPictures; ++i) {
            const QUrl url = QUrl::fromLocalFile(writeLargePicture(folder, i));
            images->fetch(url, &owner, [&](const QImage&) { ++delivered; });
        }
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_EQ(downloaded, kPictures);
        // The window closes while decodes run; what they finish afterwards reaches nobody.
        const int before = delivered;
        images.reset();
        // Nothing of it runs on in the process's shared threads either.
        EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
        EXPECT_EQ(workPool().activeThreadCount(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(delivered, before);
    }  // the application goes: a decode still running now would find none to answer through
}

}  // namespace
}  // namespace vorlen
