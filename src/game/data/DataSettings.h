#pragma once
#include <string>

// Build settings of the data layer, kept in this one place until the engine's settings store
// serves them.
namespace datasettings {

// The folder of the generated sheet assets, as a project path; the part after "Resources/" is
// the resource path of the sheets.
std::string GeneratedAssetPath();
void SetGeneratedAssetPath(std::string path);

}  // namespace datasettings
