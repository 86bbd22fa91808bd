/*
 * Tests device services on a platform that offers few of them. Phone sign-in refuses every code
 * with a message in the current language, and push tokens never come. The avatar picker passes the
 * chosen file's bytes through under a size cap, voice stays off, and each enum has a debug text.
 * LanguageGuard switches AppText for one case at a time.
 */
#include <QSignalSpy>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "app/l10n/app_localizations.h"
#include "app/platform/avatar_picker.h"
#include "app/platform/phone_auth.h"
#include "app/platform/push_tokens.h"
#include "app/voice/voice_controller.h"
#include "tests/support/fake_image_picker.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

using test::runSync;

// Sets French or Arabic for its lifetime. The destructor always puts Arabic back, not whatever was
// current before.
class LanguageGuard {
public:
    explicit LanguageGuard(bool french) {
        if (french) {
            AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
        } else {
            AppText::setCurrent(std::make_shared<AppLocalizationsAr>());
        }
    }
    ~LanguageGuard() { AppText::setCurrent(std::make_shared<AppLocalizationsAr>()); }
};

TEST(PhoneAuthService, RefusesEveryCodeInTheLanguageOfTheCall) {
    struct Case {
        bool french;
        QString code;
        QString message;
    };
    // An empty code gets the same refusal as a six-digit one, because no code was ever sent.
    const Case cases[] = {
        {true, "123456", QStringLiteral("Aucun code n'a encore été envoyé")},
        {false, "123456", QStringLiteral("لم يُرسَل رمزٌ بعد")},
        {false, "", QStringLiteral("لم يُرسَل رمزٌ بعد")},
    };
    PhoneAuthService service;
    for (const Case& c : cases) {
        // A guard per case, so each call runs in its own language and the loop always ends in
        // Arabic.
        LanguageGuard language(c.french);
        try {
            runSync(service.verifyCode(c.code));
            ADD_FAILURE() << "a code was accepted";
        } catch (const PhoneAuthException& error) {
            EXPECT_EQ(error.message(), c.message);
            // toString puts the exception's class name and a colon before the message.
            EXPECT_EQ(error.toString(), QStringLiteral("PhoneAuthException: ") + c.message);
        }
    }
}

TEST(NoPushTokens, NeverGivesATokenOrATap) {
    NoPushTokens push;
    // The spies count every emission of both signals; all three calls below must leave the total
    // at zero.
    QSignalSpy tokens(&push, &PushTokens::tokenRefreshed);
    QSignalSpy taps(&push, &PushTokens::tapped);
    EXPECT_EQ(runSync(push.requestToken()), std::nullopt);
    EXPECT_EQ(runSync(push.initialTap()), std::nullopt);
    runSync(push.removeToken());
    EXPECT_EQ(tokens.count() + taps.count(), 0);
}

TEST(DeviceAvatarPicker, GivesTheChosenFilesBytesUnchangedAndNothingOnCancel) {
    QTemporaryFile picture;
    ASSERT_TRUE(picture.open());
    // The length is given because the data holds zero bytes that would end a C string early.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\xff data", 17);
    picture.write(bytes);
    picture.close();

    test::FakeImagePicker platform;
    DeviceAvatarPicker picker(platform);
    // With no answer set, the platform reports a cancel, and pick gives nullopt.
    EXPECT_EQ(runSync(picker.pick(AvatarSource::camera)), std::nullopt);

    platform.answer = picture.fileName();
    EXPECT_EQ(runSync(picker.pick(AvatarSource::gallery)), bytes);
    // asked records each source the picker passed on, in order.
    EXPECT_EQ(platform.asked, (QList{AvatarSource::camera, AvatarSource::gallery}));

    // A file that vanished after it was chosen, and a failure of the platform picker itself.
    platform.answer = picture.fileName() + QStringLiteral(".gone");
    // A chosen file that no longer exists gives runtime_error. A failure from the platform itself
    // reaches the caller as its own type, here logic_error.
    EXPECT_THROW(runSync(picker.pick(AvatarSource::gallery)), std::runtime_error);
    platform.failure = std::make_exception_ptr(std::logic_error("camera refused"));
    EXPECT_THROW(runSync(picker.pick(AvatarSource::camera)), std::logic_error);
}

TEST(DeviceAvatarPicker, RefusesAFileAboveTheCapBeforeReadingIt) {
    QTemporaryFile picture;
    ASSERT_TRUE(picture.open());
    // The file is grown without writing, so sizes at the cap cost nothing. A file of exactly
    // kMaxBytes is read in full, and one byte more throws PictureTooLarge.
    ASSERT_TRUE(picture.resize(DeviceAvatarPicker::kMaxBytes));  // sparse: nothing written
    picture.close();
    test::FakeImagePicker platform;
    platform.answer = picture.fileName();
    DeviceAvatarPicker picker(platform);
    EXPECT_EQ(runSync(picker.pick(AvatarSource::gallery))->size(), DeviceAvatarPicker::kMaxBytes);
    ASSERT_TRUE(QFile::resize(picture.fileName(), DeviceAvatarPicker::kMaxBytes + 1));
    EXPECT_THROW(runSync(picker.pick(AvatarSource::gallery)), PictureTooLarge);
}

TEST(VoiceController, IsInertOnThisPlatform) {
    VoiceController voice;
    QSignalSpy changed(&voice, &Observable::changed);
    EXPECT_EQ(voice.mode(), VoiceMode::off);
    EXPECT_FALSE(voice.isMuted(QStringLiteral("p1")));
    EXPECT_FALSE(voice.isMuted(QString()));
    // seatVoice is static and reports off whatever instance exists.
    EXPECT_EQ(VoiceController::seatVoice(), SeatVoice::off);
    // dispose marks the controller disposed without emitting changed.
    voice.dispose();
    EXPECT_TRUE(voice.disposed());
    EXPECT_EQ(changed.count(), 0);
}

// Each debug text is the enum's type name, a dot and the value's name.
TEST(DeviceServices, DebugTexts) {
    EXPECT_EQ(debugText(AvatarSource::camera), QStringLiteral("AvatarSource.camera"));
    EXPECT_EQ(debugText(AvatarSource::gallery), QStringLiteral("AvatarSource.gallery"));
    EXPECT_EQ(debugText(VoiceMode::off), QStringLiteral("VoiceMode.off"));
    EXPECT_EQ(debugText(SeatVoice::off), QStringLiteral("SeatVoice.off"));
    EXPECT_EQ(debugText(SeatVoice::connecting), QStringLiteral("SeatVoice.connecting"));
    EXPECT_EQ(debugText(SeatVoice::live), QStringLiteral("SeatVoice.live"));
    EXPECT_EQ(debugText(SeatVoice::failed), QStringLiteral("SeatVoice.failed"));
}

}  // namespace
}  // namespace vorlen
