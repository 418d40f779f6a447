// Changes the size of the X server's screen as xrandr would, for an Xvfb whose xrandr cannot
// (its output has one mode, and the server frees the modes a client made when that client goes,
// so this one stays connected until its input closes). Each line "W H" makes the output's mode
// and the screen W×H, the output switched off for 0.2 s meanwhile as a real mode change leaves
// it dark; the answer is "done" or "failed: ...".
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* value) {
    return Reply<T>(value, &std::free);
}

// The error of a checked request as the answer's text, empty when there was none.
std::string failure(xcb_generic_error_t* error, const char* what) {
    if (error == nullptr)
        return {};
    std::string text = std::string(what) + " (error " + std::to_string(error->error_code) + ")";
    std::free(error);
    return text;
}

// Millimetres at 96 dots per inch.
std::uint32_t millimetres(int pixels) {
    return static_cast<std::uint32_t>(pixels * 254 / 960);
}

std::string setSize(xcb_connection_t* connection, xcb_window_t root, int width, int height) {
    const auto resources = reply(xcb_randr_get_screen_resources_reply(
        connection, xcb_randr_get_screen_resources(connection, root), nullptr));
    if (!resources || resources->num_crtcs < 1 || resources->num_outputs < 1)
        return "no output";
    const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_crtcs(resources.get())[0];
    xcb_randr_output_t output = xcb_randr_get_screen_resources_outputs(resources.get())[0];
    xcb_randr_mode_t mode = XCB_NONE;
    for (auto it = xcb_randr_get_screen_resources_modes_iterator(resources.get()); it.rem;
         xcb_randr_mode_info_next(&it)) {
        if (it.data->width == width && it.data->height == height)
            mode = it.data->id;
    }
    if (mode == XCB_NONE) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        xcb_randr_mode_info_t info{};
        info.width = static_cast<std::uint16_t>(width);
        info.height = static_cast<std::uint16_t>(height);
        info.htotal = info.width;
        info.vtotal = info.height;
        info.dot_clock = static_cast<std::uint32_t>(60 * width * height);
        info.name_len = static_cast<std::uint16_t>(name.size());
        xcb_generic_error_t* error = nullptr;
        const auto made = reply(xcb_randr_create_mode_reply(
            connection, xcb_randr_create_mode(connection, root, info, info.name_len, name.c_str()),
            &error));
        if (!made)
            return failure(error, "create mode") + " no mode made";
        mode = made->mode;
        if (auto error = failure(xcb_request_check(connection, xcb_randr_add_output_mode_checked(
                                                                   connection, output, mode)),
                                 "add mode");
            !error.empty())
            return error;
    }
    const auto configure = [&](xcb_randr_mode_t chosen, int outputs) -> std::string {
        xcb_generic_error_t* error = nullptr;
        const auto done = reply(xcb_randr_set_crtc_config_reply(
            connection,
            xcb_randr_set_crtc_config(connection, crtc, XCB_CURRENT_TIME, XCB_CURRENT_TIME, 0, 0,
                                      chosen, XCB_RANDR_ROTATION_ROTATE_0,
                                      static_cast<std::uint32_t>(outputs), &output),
            &error));
        if (!done || done->status != XCB_RANDR_SET_CONFIG_SUCCESS)
            return failure(error, "set crtc") + " refused";
        return {};
    };
    if (auto error = configure(XCB_NONE, 0); !error.empty())
        return error;
    if (auto error = failure(
            xcb_request_check(connection, xcb_randr_set_screen_size_checked(
                                              connection, root, static_cast<std::uint16_t>(width),
                                              static_cast<std::uint16_t>(height),
                                              millimetres(width), millimetres(height))),
            "screen size");
        !error.empty())
        return error;
    // A real output stays dark a moment while it changes mode: the screen is gone meanwhile.
    xcb_flush(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return configure(mode, 1);
}

} // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        int width = 0;
        int height = 0;
        const std::string error = std::sscanf(line, "%d %d", &width, &height) == 2
                                      ? setSize(connection, root, width, height)
                                      : "not a size";
        if (error.empty())
            std::printf("done\n");
        else
            std::printf("failed: %s\n", error.c_str());
        std::fflush(stdout);
    }
    xcb_disconnect(connection);
    return 0;
}
