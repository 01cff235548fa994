#pragma once

#include <memory>

class QIcon;

// An icon in every size its resource holds; copies share the images.
class CIcon {
  public:
    // An icon without images.
    CIcon();
    explicit CIcon(const QIcon& icon);

    // The images, for the platform's own drawing and for tests.
    const QIcon& Image() const;

  private:
    std::shared_ptr<const QIcon> m_icon;
};

// The name the dialog's handlers use for an icon.
using HICON = CIcon;
