#include "hole/Content/CityContent.h"
namespace Gulvar::Content {
void RegisterGenerators() {}
}
