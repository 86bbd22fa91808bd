/*
 * Builds the channel factory: each call records its URL and throws while throwNext's count lasts;
 * otherwise it returns a FakeTableChannel that writes into the shared frame list.
 */
#include "tests/support/fake_table_channel.h"

#include <stdexcept>

namespace vorlen::test {

ChannelFactory FakeChannels::factory() {
    return [this](const QUrl& url) -> std::unique_ptr<TableChannel> {
        _urls.append(url);
        if (_throwing > 0) {
            --_throwing;
            throw std::runtime_error("cannot open " + url.toString().toStdString());
        }
        auto channel = std::make_unique<FakeTableChannel>();
        channel->log = _written;
        _opened.append(channel.get());
        return channel;
    };
}

}  // namespace vorlen::test
