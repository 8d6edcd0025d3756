# Sourced by the content tools: installs the Debian packages a tool names, when there are
# any, quietly and with sudo when not root.
#   install_packages TOOL PACKAGE...
install_packages() {
  local tool=$1
  shift
  [ $# -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "$tool: installing $*" >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
