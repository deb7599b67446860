# kestrova_cache_folder(OUT ENV_NAME NAME): the folder an install script
# builds into, found the way the scripts find it: $ENV_NAME when set, else
# ${XDG_CACHE_HOME:-~/.cache}/NAME.
function(kestrova_cache_folder out env_name name)
  if(DEFINED ENV{${env_name}})
    set(folder "$ENV{${env_name}}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(folder "$ENV{XDG_CACHE_HOME}/${name}")
  else()
    set(folder "$ENV{HOME}/.cache/${name}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
