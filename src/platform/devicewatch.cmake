# Device-change notices (x7devicewatch) and the copy-data channel between windows
# (x7copydata). Linux: a udev monitor on hidraw and a local socket named after the window
# title; Windows: WM_DEVICECHANGE and WM_COPYDATA through a native event filter. QtCore and
# QtNetwork only: x7ctl follow-apps uses both, also in builds without the window.
find_package(Qt6 REQUIRED COMPONENTS Core Network)
set(x7_platform_dir ${CMAKE_CURRENT_LIST_DIR})

add_library(x7devicewatch STATIC ${x7_platform_dir}/DeviceWatch.h)
add_library(x7copydata STATIC ${x7_platform_dir}/CopyDataChannel.h)
foreach(t x7devicewatch x7copydata)
  target_include_directories(${t} PUBLIC ${x7_platform_dir})
  target_link_libraries(${t} PUBLIC Qt6::Core)
  x7_warnings(${t})
endforeach()

if(WIN32)
  add_library(x7win32messages STATIC
    ${x7_platform_dir}/win32/Win32Messages.h ${x7_platform_dir}/win32/Win32Messages.cpp
    ${x7_platform_dir}/NativeWin.cpp)
  target_include_directories(x7win32messages PUBLIC ${x7_platform_dir})
  target_link_libraries(x7win32messages PUBLIC Qt6::Core user32)
  target_link_libraries(x7devicewatch PUBLIC x7win32messages)
  target_link_libraries(x7copydata PUBLIC x7win32messages)
else()
  pkg_check_modules(LIBUDEV REQUIRED IMPORTED_TARGET libudev)
  target_sources(x7devicewatch PRIVATE
    ${x7_platform_dir}/linux/UdevDeviceWatch.h ${x7_platform_dir}/linux/UdevDeviceWatch.cpp)
  target_link_libraries(x7devicewatch PRIVATE PkgConfig::LIBUDEV)
  target_sources(x7copydata PRIVATE
    ${x7_platform_dir}/linux/LocalCopyDataChannel.h
    ${x7_platform_dir}/linux/LocalCopyDataChannel.cpp)
  target_include_directories(x7copydata PUBLIC ${x7_platform_dir}/linux)
  target_link_libraries(x7copydata PUBLIC Qt6::Network)
endif()
