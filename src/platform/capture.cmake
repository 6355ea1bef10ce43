# Global key and mouse-button capture: the platform half of x7input (installHooks, removeHooks).
# Library x7capture; Windows gets the low-level hooks, everything else X11 with XInput 2.
if(WIN32)
  add_library(x7capture STATIC ${CMAKE_CURRENT_LIST_DIR}/win32/InputHooks_win.cpp)
  target_link_libraries(x7capture PUBLIC x7input PRIVATE user32)
else()
  find_package(X11 REQUIRED COMPONENTS Xi)
  if(NOT X11_Xi_FOUND)
    message(FATAL_ERROR "key capture needs the XInput 2 headers (libxi-dev)")
  endif()
  add_library(x7capture STATIC
    ${CMAKE_CURRENT_LIST_DIR}/linux/X11KeyCapture.h ${CMAKE_CURRENT_LIST_DIR}/linux/X11KeyCapture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/InputHooks_x11.cpp)
  target_include_directories(x7capture PRIVATE ${CMAKE_CURRENT_LIST_DIR}/linux)
  target_link_libraries(x7capture PUBLIC x7input Qt6::Core PRIVATE X11::X11 X11::Xi)
endif()
x7_warnings(x7capture)
