# Builds the eight asset bundles into ${TESSALON_DATA_DIR}, one packer run per bundle.
# Each run writes a depfile naming every file it read, so Ninja rebuilds a bundle only
# when its manifest, one of its sources or one of its tools changes.

set(TESSALON_BUNDLE_NAMES
  languagesbundle backgroundsbundle musicbundle soundsbundle
  spritesbundle uibundle stuffbundle controller_prompts)

set(_bundle_assets ${PROJECT_SOURCE_DIR}/assets)
set(_bundle_work ${CMAKE_BINARY_DIR}/packer-work)
file(MAKE_DIRECTORY ${TESSALON_DATA_DIR} ${_bundle_work})

find_program(TESSALON_RSVG_CONVERT rsvg-convert)
if(NOT TESSALON_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin")
endif()

# A manifest that appears or goes re-runs CMake; so does an edit of one, because which
# generator tools a bundle needs is read from it below.
file(GLOB _bundle_manifests CONFIGURE_DEPENDS ${_bundle_assets}/manifests/*.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_bundle_manifests})

set(_bundle_outputs)
foreach(_bundle IN LISTS TESSALON_BUNDLE_NAMES)
  set(_manifest ${_bundle_assets}/manifests/${_bundle}.json)
  set(_required ${_bundle_assets}/manifests/required/${_bundle}.txt)
  set(_out ${TESSALON_DATA_DIR}/${_bundle})
  set(_args
    --bundle ${_bundle} --manifest ${_manifest} --assets ${_bundle_assets}
    --out ${_out} --work ${_bundle_work} --depfile ${_bundle_work}/${_bundle}.d
    --rsvg-convert ${TESSALON_RSVG_CONVERT})
  list(APPEND _args --required ${_required})
  set(_deps packer ${_required})
  file(GLOB _fragments ${_bundle_assets}/manifests/${_bundle}.*.json)
  list(APPEND _deps ${_fragments})
  if(EXISTS ${_manifest})
    list(APPEND _deps ${_manifest})
    file(READ ${_manifest} _text)
    # The generators of the sounds and the music the manifest names.
    if(_text MATCHES "\\.sfx\\.json\"")
      list(APPEND _args --sfxgen $<TARGET_FILE:sfxgen>)
      list(APPEND _deps sfxgen)
    endif()
    if(_text MATCHES "\\.score\\.json\"")
      list(APPEND _args --musicgen $<TARGET_FILE:musicgen>)
      list(APPEND _deps musicgen)
    endif()
  endif()
  add_custom_command(
    OUTPUT ${_out}
    COMMAND packer ${_args}
    DEPENDS ${_deps}
    DEPFILE ${_bundle_work}/${_bundle}.d
    COMMENT "Packing asset bundle ${_bundle}"
    VERBATIM)
  list(APPEND _bundle_outputs ${_out})
endforeach()

add_custom_target(bundles ALL DEPENDS ${_bundle_outputs})
