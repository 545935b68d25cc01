#pragma once
// A canvas widget's photo member (image_tk, bg_image_tk).

#include <memory>
#include <string>

namespace vistrel::detail {

class Photo;

/// The photo a widget keeps for one of its image items. A load puts its new
/// photo here at once; the photo it replaces lives on until the item has been
/// given the new one, so a step that fails in between never leaves the item
/// showing a deleted image.
class HeldPhoto {
public:
    HeldPhoto() noexcept;
    ~HeldPhoto();
    HeldPhoto(const HeldPhoto&) = delete;
    HeldPhoto& operator=(const HeldPhoto&) = delete;

    /// The photo's Tk name, empty before the first load.
    const std::string& name() const noexcept;
    explicit operator bool() const noexcept { return current_ != nullptr; }

    /// Holds `photo` in place of the current one.
    void replace(std::unique_ptr<Photo> photo) noexcept;
    /// The item now shows the held photo: what it showed before is released.
    void shown() noexcept;

private:
    std::unique_ptr<Photo> current_;
    std::unique_ptr<Photo> on_item_;  // what the item still shows, when not current_
};

}  // namespace vistrel::detail
