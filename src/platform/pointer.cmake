# Pointer settings of the desktop: the interface, and the implementation for this platform.
add_library(x7pointer_api INTERFACE)
target_include_directories(x7pointer_api INTERFACE ${CMAKE_CURRENT_LIST_DIR})

if(WIN32)
  add_library(x7pointer STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PointerSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/win32/Win32PointerSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/win32/Win32PointerSettings.cpp)
  target_include_directories(x7pointer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/win32)
  target_link_libraries(x7pointer PUBLIC x7pointer_api PRIVATE user32)
else()
  pkg_check_modules(X7_POINTER_DEPS REQUIRED IMPORTED_TARGET x11 xi)
  # GIO's headers only: the library is opened at run time, in GNOME sessions.
  pkg_check_modules(X7_GIO REQUIRED gio-2.0)
  add_library(x7pointer STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PointerSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/linux/X11Pointer.h
    ${CMAKE_CURRENT_LIST_DIR}/linux/X11Pointer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/GnomeMouseSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/linux/GnomeMouseSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/LinuxPointerSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/linux/LinuxPointerSettings.cpp)
  target_include_directories(x7pointer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/linux)
  target_include_directories(x7pointer PRIVATE ${X7_GIO_INCLUDE_DIRS})
  target_link_libraries(x7pointer PUBLIC x7pointer_api PRIVATE PkgConfig::X7_POINTER_DEPS
                        ${CMAKE_DL_LIBS})
endif()
x7_warnings(x7pointer)
