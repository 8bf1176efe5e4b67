// Pictures kept once: a decode shared by everyone who waits for it, SDL's copies freed when unused.
#include <SDL.h>

#include <atomic>
#include <thread>

#include "RenderFixture.h"
#include "engine/render/PictureDecode.h"

namespace engine::test {
namespace {

// The counters are atomic because the decode and the waits may run on several threads at once.
TEST(PictureDecode, DecodesOnceForEveryoneWhoWaitsAndATextureWaitsOnFirstUse) {
    std::atomic<int> runs{0};
    auto decode = std::make_shared<PictureDecode>([&runs](std::string&) {
        ++runs;
        // The pause keeps the decode running while the other threads arrive, so they meet it
        // unfinished. With an instant decode the later ones might find it done, and sharing would
        // hardly be tried.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        // Read as ARGB, the value is alpha FF, red 33, green 66, blue 99: the colour the pixel
        // check expects.
        SDL_FillRect(s, nullptr, 0xFF336699u);
        return s;
    });
    auto texture = Texture::Decoding(3, 2, decode, "waited");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_TRUE(texture->pendingDecode());
    std::vector<std::thread> workers;
    std::atomic<int> same{0};
    // A worker adds 1 if its wait gave a picture and 0 if it gave null, so four good waits make 4.
    for (int i = 0; i < 4; ++i) workers.emplace_back([&] { same += decode->Wait() != nullptr; });
    EXPECT_EQ(texture->GetPixel(2, 1), Color::FromBytes(0x33, 0x66, 0x99, 0xFF));
    // The workers use the locals by reference, and the counts are final only once they have ended,
    // so the joins come before the checks.
    for (auto& w : workers) w.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(same.load(), 4);
    EXPECT_FALSE(texture->pendingDecode());
}

// A page read from a file: given back while nothing reads it, decoded again the same when read; a page that
// regions read in place, or one read and drawn directly, is kept.
TEST(TextureRelease, APictureNothingReadsIsGivenBackAndDecodedAgainTheSame) {
    int decodes = 0;
    auto source = [&decodes](std::string&) {
        ++decodes;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF336699u);
        return s;
    };
    auto unread = Texture::Decoding(4, 4, std::make_shared<PictureDecode>(source), "unread");
    auto read = Texture::Decoding(4, 4, std::make_shared<PictureDecode>(source), "read");
    auto shared = Texture::Decoding(4, 4, std::make_shared<PictureDecode>(source), "shared");
    // The same function serves the first decode and any later one, so a picture given back can
    // return with equal pixels, and the count covers both.
    for (auto* t : {&unread, &read, &shared}) (*t)->SetSource(source);
    EXPECT_EQ(read->GetPixel(0, 0), Color::FromBytes(0x33, 0x66, 0x99, 0xFF));
    auto region = Texture::FromRegion(shared, {1, 1, 2, 2}, "region");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->GetPixel(0, 0), Color::FromBytes(0x33, 0x66, 0x99, 0xFF));
    ASSERT_TRUE(shared->StretchedSpans(1024, 1024)) << "a screen-sized copy is made at once";
    unread->pendingDecode()->Wait();  // decoded by a worker, never read
    // Drops the first decodes from the count; what follows counts only pictures decoded again.
    decodes = 0;

    // The frame counter is moved by hand to give exact ages: 50 is within the limit of 120, and 50
    // + 100 = 150 is past it.
    Texture::nativeFrame += 50;
    EXPECT_EQ(Texture::ReleaseUnread(120), 0u) << "made 50 frames ago: kept";
    Texture::nativeFrame += 100;
    EXPECT_EQ(Texture::ReleaseUnread(120), size_t(4 * 4 * 4)) << "only the picture nothing read";
    EXPECT_FALSE(unread->pendingDecode()) << "nothing to wait for: decoded at once when read";
    EXPECT_EQ(region->GetPixel(1, 1), Color::FromBytes(0x33, 0x66, 0x99, 0xFF)) << "the region's page is kept";
    EXPECT_EQ(decodes, 0);
    // This read is what brings the picture back, and it also makes it one of the pictures that are
    // kept below.
    EXPECT_EQ(unread->GetPixel(3, 3), Color::FromBytes(0x33, 0x66, 0x99, 0xFF));
    EXPECT_EQ(decodes, 1);
    region.reset();
    Texture::nativeFrame += 200;
    EXPECT_EQ(Texture::ReleaseUnread(120), size_t(4 * 4 * 4))
        << "the page drawn only from its stretched copy once its region is gone; the pictures read are kept";
    EXPECT_EQ(shared->GetPixel(2, 2), Color::FromBytes(0x33, 0x66, 0x99, 0xFF));
}

class TextureMemoryTest : public RenderFixture {};

TEST_F(TextureMemoryTest, SdlsCopyOfAPictureUnusedForAWhileIsFreedAndMadeAgainWhenNeeded) {
    Renderer::Get().SetSurfaceBlits(false);  // every sprite through SDL's copies
    AddSprite("S", SolidSprite(Color{0.2f, 0.7f, 0.4f}, 12, 12));
    Frame();
    const Color before = At(0, 0);
    EXPECT_GT(Texture::MemoryInUse().natives, 0u);
    Texture::nativeFrame += 50;
    EXPECT_EQ(Texture::ReleaseIdleNatives(120), 0u) << "used 50 frames ago: kept";
    Texture::nativeFrame += 100;
    // 12 x 12 pixels of 4 bytes: 576 bytes, the one sprite's copy.
    EXPECT_EQ(Texture::ReleaseIdleNatives(120), size_t(12 * 12 * 4));
    EXPECT_EQ(Texture::MemoryInUse().natives, 0u);
    Frame();
    EXPECT_EQ(At(0, 0), before) << "the copy is made again, the same";
    // The renderer is shared by the whole test binary, so the setting is put back for the tests
    // that follow.
    Renderer::Get().SetSurfaceBlits(true);
}

}  // namespace
}  // namespace engine::test
