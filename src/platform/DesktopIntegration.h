#pragma once
// The program's place on the desktop, behind one small interface: starting with the session,
// a launcher on the desktop, and being the default program for the image types it opens.
// On a freedesktop desktop (CreateDesktopIntegration) these are ".desktop" files and the
// default applications of "mimeapps.list".

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace snapzel {

// The image types of the options dialog's association list, in its order.
enum class AssociatedType { Bmp, Jpg, Gif, Png, Ico, Emf, Wmf };
inline constexpr int kAssociatedTypeCount = 7;
using AssociatedTypes = std::array<bool, kAssociatedTypeCount>;

// ".BMP", ".JPG", ... as the list shows them.
std::string_view AssociatedTypeCaption(AssociatedType type);
// The type's MIME type ("image/bmp", ...).
std::string_view AssociatedTypeMime(AssociatedType type);

// Every change returns the empty text on success, else a message naming the file and the
// system's reason.
class DesktopIntegration {
 public:
  virtual ~DesktopIntegration() = default;

  // Whether the program starts with the desktop session.
  virtual bool StartsWithSession() const = 0;
  virtual std::string SetStartWithSession(bool start) = 0;

  // Whether the program is the default for the type (and names this executable).
  virtual bool IsAssociated(AssociatedType type) const = 0;
  // Makes the program the default of every ticked type; takes it off the types that were
  // associated before (`wasAssociated`) and are no longer ticked; leaves the others alone.
  virtual std::string SetAssociations(const AssociatedTypes& ticked, const AssociatedTypes& wasAssociated) = 0;

  // A launcher named `name` on the desktop; one that exists already (or anything else of that
  // name) is left as it is.
  virtual std::string CreateDesktopLauncher(std::string_view name) = 0;
};

struct DesktopFolders {
  std::string executable;     // the program to start
  std::string configHome;     // ~/.config: "autostart/", "mimeapps.list"
  std::string dataHome;       // ~/.local/share: "applications/"
  std::string desktopFolder;  // the desktop's folder for launchers
  std::string iconPng;        // the program's icon as PNG bytes, installed as "snapzel" with an entry
};

// The user's folders from the environment (XDG_CONFIG_HOME, XDG_DATA_HOME, else under the
// home folder) and this executable; the desktop folder is the caller's.
DesktopFolders UserDesktopFolders(std::string desktopFolder);

std::unique_ptr<DesktopIntegration> CreateDesktopIntegration(DesktopFolders folders);

}  // namespace snapzel
