# Units (paths under src/, without .cpp/.h) that must stay on the rules side:
# the engines and the writers under them. Configure stops, naming the unit
# and the include that took it there, when one of them turns screen (it, or
# a header it includes, reaches a widget header). A rule that needs an answer
# from the user asks through the message service (core/Mensagens.h) or an
# interface the screen implements (sales/pos/InterfacesPdv.h,
# sales/pos/PerguntasVendaPdv.h), never through a widget.
set(DUDORER_REGRAS_FIXAS
  # the message service and the plain routines every writer uses
  core/Mensagens
  core/FuncoesTexto
  core/FuncoesData
  # writers and the stock ledger
  core/GravadorRegistro
  core/Escritores
  core/EstoqueMvGeral
  # fuel: closing readings
  fuel/shifts/GravaEncerrante
  fuel/shifts/LeitorEncerrante
  # the sale: its line logic and its writer
  sales/pos/VendaPdv
  sales/pos/VendaPdvProdutos
  sales/pos/VendaPdvOrcamento
  sales/pos/VendaPdvPrecos
  sales/pos/VendaPdvPedido
  sales/pos/VendaPdvChecagens
  sales/pos/VendaPdvGrade
  sales/pos/VendaPdvTotais
  sales/pos/ValoresVendaPdv
  sales/pos/GravaVendaPdv
  sales/pos/GravaVendaPdvTroca
  sales/pos/GravaVendaPdvCancelamento
  # the purchase-invoice writer and the entry's model
  purchases/entry/GravaEntProd
  purchases/entry/GravaEntProdComum
  purchases/entry/GravaEntProdPagar
  purchases/entry/GravaEntProdExclusao
  purchases/entry/ModeloEntProd
  purchases/entry/ConfirmacaoItemEntProd
  # sale closing
  sales/closing/GravaFechamentoPdv
  sales/closing/TotaisFechamentoPdv
  sales/closing/EncerramentoPdv
  # the product register's confirmation
  registers/products/ProdutoConfirmacao
  # Sintegra: the data module, its record files, the writer and the checker
  fiscal/sintegra/DMSintegra
  fiscal/sintegra/CamposSintegra
  fiscal/sintegra/ConsultaSintegra
  fiscal/sintegra/Cupons
  fiscal/sintegra/Inventario
  fiscal/sintegra/Movimentos
  fiscal/sintegra/NotasEntrada
  fiscal/sintegra/NotasSaida
  fiscal/sintegra/Registros88
  fiscal/sintegra/RestituicaoST
  fiscal/sintegra/SaidasFinais
  fiscal/sintegra/SequenciaNotas
  fiscal/sintegra/TabelaEmDisco
  fiscal/sintegra/EscritorSintegra
  fiscal/sintegra/EscritorSintegra88
  fiscal/sintegra/ValidadorSintegra
  # the access levels per form (the screen part is core/ui/AcessosTela)
  core/Acessos
  # text printing and the order and POS documents prepared for it
  printing/PrintFast
  printing/documents/TabPdv
  sales/printing/orderprint/ImpressaoPedido
  # the invoicing undo; it reaches the e-invoice services through
  # invoicing/cancellation/ServicosNFeCancelamento.h
  invoicing/cancellation/CancelaFatur
  invoicing/cancellation/CancelamentoNFe
  invoicing/cancellation/EstornoFaturamento
  invoicing/cancellation/ServicosNFeCancelamento
  invoicing/cancellation/TextosCancFat
)
