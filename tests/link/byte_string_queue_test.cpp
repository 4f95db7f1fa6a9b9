// The queue of byte strings between one producer and one consumer thread.
#include <gtest/gtest.h>

#include <thread>

#include "link/byte_string_queue.h"

namespace tl {
namespace {

using Bytes = CByteStringQueue::Bytes;

TEST(ByteStringQueueTest, StringsComeOutInOrderAndTheFrontShortensInPlace) {
    CByteStringQueue q;
    EXPECT_TRUE(q.Empty());
    Bytes out;
    EXPECT_FALSE(q.Pop(out));
    const std::uint8_t a[] = {1, 2, 3}, b[] = {4};
    q.Push(a, 3);
    q.Push(b, 1);
    EXPECT_EQ(q.FrontSize(), 3u);
    q.ShortenFront(2);
    EXPECT_EQ(q.FrontSize(), 1u);
    EXPECT_EQ(q.FrontData()[0], 3);
    q.ShortenFront(1);  // used up: dropped
    ASSERT_FALSE(q.Empty());
    ASSERT_TRUE(q.Pop(out));
    EXPECT_EQ(out, Bytes{4});
    EXPECT_TRUE(q.Empty());
}

TEST(ByteStringQueueTest, OneProducerAndOneConsumerThreadLoseNothing) {
    CByteStringQueue q;
    constexpr int kStrings = 20000;
    std::thread producer([&] {
        for (int i = 0; i < kStrings; ++i) {
            const std::uint8_t s[] = {static_cast<std::uint8_t>(i),
                                      static_cast<std::uint8_t>(i >> 8),
                                      static_cast<std::uint8_t>(i % 7)};
            q.Push(s, 1 + static_cast<std::size_t>(i % 3));
        }
    });
    int next = 0;
    bool inOrder = true;
    Bytes out;
    while (next < kStrings) {
        if (!q.Pop(out)) {
            std::this_thread::yield();
            continue;
        }
        inOrder = inOrder && out.size() == 1 + static_cast<std::size_t>(next % 3) &&
                  out[0] == static_cast<std::uint8_t>(next);
        ++next;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(q.Empty());
}

}  // namespace
}  // namespace tl
