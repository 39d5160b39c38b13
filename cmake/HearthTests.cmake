# Test labels. Every test is `unit` (the quick run, seconds in all: `ctest -L unit`) unless it takes
# over about a second (whole autoplayed games, the asset tools, real sound and pictures): those are
# `slow`. The whole suite is `ctest` with no label.
include(GoogleTest)

# gtest_discover_tests for `target`, its tests labelled `unit` but those matched by the gtest
# filter patterns after SLOW ("Suite.Test", "Suite.*"), which are labelled `slow`. What follows
# PROPERTIES goes to every test as it would to gtest_discover_tests.
function(hearth_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SLOW;PROPERTIES")
  if(arg_SLOW)
    list(JOIN arg_SLOW ":" slow)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${slow}"
      PROPERTIES LABELS unit ${arg_PROPERTIES})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${slow}"
      PROPERTIES LABELS slow ${arg_PROPERTIES})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit ${arg_PROPERTIES})
  endif()
endfunction()
