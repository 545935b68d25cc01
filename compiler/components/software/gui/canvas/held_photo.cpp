#include "held_photo.hpp"

#include "core/tk.hpp"

namespace vistrel::detail {

HeldPhoto::HeldPhoto() noexcept = default;
HeldPhoto::~HeldPhoto() = default;

const std::string& HeldPhoto::name() const noexcept {
    static const std::string none;
    return current_ ? current_->name() : none;
}

void HeldPhoto::replace(std::unique_ptr<Photo> photo) noexcept {
    // Only the photo the item shows needs keeping; one that was loaded but
    // never shown goes at once.
    if (!on_item_) on_item_ = std::move(current_);
    current_ = std::move(photo);
}

void HeldPhoto::shown() noexcept { on_item_.reset(); }

}  // namespace vistrel::detail
