# Click-to-stone time in the real main window.
if(TARGET zorvik_ui)
    add_executable(reply_latency reply_latency.cpp position_suite.cpp)
    target_link_libraries(reply_latency PRIVATE zorvik_ui)
endif()
