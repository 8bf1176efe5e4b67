# The tests write their own small bundles with libzip and SDL_image.
set(test_libs engine_assets)
