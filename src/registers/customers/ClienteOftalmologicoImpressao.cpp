// "Imprimir consulta": one optical consultation of the customer on an A4
// page, drawn on the canvas report layer in millimetres, with the branch's
// logo at the top left when one is configured.
#include "registers/customers/ClienteOftalmologico.h"
#include "registers/customers/ImpressaoConsultaOftalmologica.h"

#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"

#include <QLineEdit>

void TDadosOftalmologicos::PImprimeConsulta()
{
    if (!TemOperacao || !TemOperacao()) {
        MsgInformacao(QStringLiteral("Não a dados para gerar esta impressão"));
        return;
    }
    if (!FDataValida(DataConsulta->text())) {
        MsgInformacao(QStringLiteral("Selecione a consulta a ser impressa."));
        return;
    }
    const int i = m_lista.Localiza(DataConsulta->text(), Paciente->text());
    if (i < 0)
        return;
    const QVariantMap& consulta = m_lista.Lista().at(i);
    const auto dados = TImpressaoConsultaOftalmologica::Dados(ConexaoBanco, consulta, LoginContext().CodEmpresa,
                                                              LoginContext().DataMovimento);
    TImpressaoConsultaOftalmologica::Saida()(TImpressaoConsultaOftalmologica::Relatorio(consulta, dados), dados.Imagem);
}
