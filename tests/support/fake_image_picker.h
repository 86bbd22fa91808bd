#pragma once

#include <QList>

#include <exception>

#include "app/platform/avatar_picker.h"

namespace vorlen::test {

// An image picker that answers what the test says: a path, a cancel (nothing) or a failure.
class FakeImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(AvatarSource source) override {
        asked.append(source);
        if (failure) std::rethrow_exception(failure);
        // A copy: the task may move from what it returns, and the answer stays for the next ask.
        std::optional<QString> chosen = answer;
        co_return chosen;
    }

    std::optional<QString> answer;
    std::exception_ptr failure;
    QList<AvatarSource> asked;
};

}  // namespace vorlen::test
