// How many wheels the win check file of the open library holds; defined by the win check file.
#pragma once

namespace wincheck {

int SavedWheelCount();

}  // namespace wincheck
