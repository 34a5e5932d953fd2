# Units (paths under src/, without .cpp/.h) that must stay on the rules side:
# the engines and the writers under them. Configure stops, naming the unit
# and the include that took it there, when one of them turns screen (it, or
# a header it includes, reaches a widget header). A rule that needs an answer
# from the user asks through the message service (core/Mensagens.h) or an
# interface the screen implements (sales/pos/InterfacesPdv.h), never through
# a widget.
set(DUDORER_REGRAS_FIXAS
)
