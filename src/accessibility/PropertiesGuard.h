#pragma once

namespace accessibility {

// Answers an AT-SPI client's org.freedesktop.DBus.Properties.GetAll itself, before the
// toolkit's bridge sees it: Qt 6.4's bridge reads a second argument that GetAll does not
// have, and the program dies of it (inspectors built on zbus ask GetAll first). Every
// other request goes on to the bridge as before. Set up once, with the interfaces.
void guardPropertyRequests();

} // namespace accessibility
