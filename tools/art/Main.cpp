// Draws the editor's pictures: gx_art <folder> writes <folder>/<name>.png for all 21, and
// their renditions for the larger editor scales, drawn by the same code at 2 and 3 pixels
// per unit, as <folder>/2x/<name>.png and <folder>/3x/<name>.png; --icons <folder> also
// writes the program's icon as <folder>/gantrix_<size>.png in each size; --preview <file>
// [--plugin] also writes a picture of the whole editor with controls on it.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Icon.h"
#include "Images.h"
#include "PngFile.h"
#include "Preview.h"

int main(int argc, char** argv)
{
  std::string folder, preview, icons;
  bool plugin = false;
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc)
      preview = argv[++i];
    else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc)
      icons = argv[++i];
    else if (std::strcmp(argv[i], "--plugin") == 0)
      plugin = true;
    else if (folder.empty() && argv[i][0] != '-')
      folder = argv[i];
    else
    {
      std::fprintf(stderr, "usage: %s <folder> [--icons <folder>] [--preview <file> [--plugin]]\n", argv[0]);
      return 2;
    }
  }
  if (folder.empty() && preview.empty() && icons.empty())
  {
    std::fprintf(stderr, "usage: %s <folder> [--icons <folder>] [--preview <file> [--plugin]]\n", argv[0]);
    return 2;
  }
  try
  {
    const art::Images images = art::MakeImages();
    bool ok = true;
    if (!folder.empty())
    {
      for (const art::Image& image : images.list)
        ok = art::WritePng(folder + "/" + image.name + ".png", image.canvas) && ok;
      for (int k : art::kRenditionScales)
      {
        const art::ScopedDrawingScale scale(k);
        const std::string subfolder = folder + "/" + std::to_string(k) + "x";
        std::filesystem::create_directories(subfolder);
        for (const art::Image& image : art::MakeImages().list)
          ok = art::WritePng(subfolder + "/" + image.name + ".png", image.canvas, art::RowFilters::kNone) && ok;
      }
    }
    if (!icons.empty())
      for (int size : art::kIconSizes)
        ok = art::WritePng(icons + "/gantrix_" + std::to_string(size) + ".png", art::MakeProgramIcon(size)) && ok;
    if (!preview.empty())
      ok = art::WritePng(preview, art::MakePreview(images, plugin)) && ok;
    return ok ? 0 : 1;
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "gx_art: %s\n", e.what());
    return 1;
  }
}
