# A sanitizer build instruments every target of the tree, so the libraries and the tests agree.
if(X7_SANITIZE)
  add_compile_options(-fsanitize=${X7_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${X7_SANITIZE})
endif()
