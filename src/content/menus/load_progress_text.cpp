/*
 * Each frame, asks for the current load and writes its progress as a whole percentage; without a
 * load the text stays untouched.
 */
#include "content/menus/load_progress_text.hpp"

#include <cmath>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"

namespace content::menus {

void LoadProgressText::update() {
    const std::shared_ptr<engine::AsyncOperation> op = operation ? operation() : nullptr;
    if (!op) return;
    // Rounds to the nearest whole number, so 0.426 reads 43%. `text` must be set before a load
    // begins.
    text->text = std::to_string(int(std::lround(op->progress() * 100))) + "%";
}

}  // namespace content::menus
