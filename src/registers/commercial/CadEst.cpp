#include "registers/commercial/CadEst.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QPointer<TCadEst> CadEst;

TCadEst::TCadEst(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadEst"));
    setWindowTitle(QStringLiteral("Cadastro de Estados"));

    auto* grade = new QGridLayout(PainelCampos());
    auto* lbEstado = new QLabel(QStringLiteral("Estado"), PainelCampos());
    Estado = new QLineEdit(PainelCampos());
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->setMaxLength(2);
    Estado->setFixedWidth(40);
    ForcaMaiusculas(Estado);
    lbEstado->setBuddy(Estado);
    auto* lbAliq = new QLabel(QStringLiteral("Aliq. ICMS"), PainelCampos());
    AliqIcm = new TEditNumerico(PainelCampos(), 2);
    AliqIcm->setObjectName(QStringLiteral("AliqIcm"));
    AliqIcm->setMaxLength(5);
    AliqIcm->setAlignment(Qt::AlignRight);
    lbAliq->setBuddy(AliqIcm);
    grade->addWidget(lbEstado, 0, 0);
    grade->addWidget(Estado, 1, 0);
    grade->addWidget(lbAliq, 0, 1);
    grade->addWidget(AliqIcm, 1, 1);
    grade->setColumnStretch(2, 1);

    NomeTabela = QStringLiteral("ESTADOS");
    OrdemChave = QStringLiteral("ESTADO");
    CampoBusca = QStringLiteral("ESTADO");
    NomeIntegracao = QStringLiteral("Estados");
    MsgTabelaVazia = QStringLiteral("Não existe nenhum estado cadastrado !");
    MsgChaveBranco = QStringLiteral("Estado não pode ficar em branco !");
    MsgChaveNaoCadastrada = QStringLiteral("Estado não cadastrado !");
    MsgChaveJaCadastrada = QStringLiteral("Estado já Cadastrado !");
    MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Estado ?");
    TituloLista = QStringLiteral("Relatorio Estados");
    ColunasLista = {QStringLiteral("Estado,000;Aliquota de ICMS,050")};
    LarguraLista = 77;
    NomeRelatorio = QStringLiteral("CadEst");
    ColunasDados = {{QStringLiteral("ESTADO"), 2}, {QStringLiteral("ALIQICM"), 50}};
    NomeGrade = QStringLiteral("GridEstados");
    ColunasGrade = {QStringLiteral("ESTADO"), QStringLiteral("ALIQICM")};
    TitulosGrade = {QStringLiteral("ESTADO"), QStringLiteral("Alíquota ICMS")};

    AdicionaCampo(Estado, QStringLiteral("ESTADO"), true);
    AdicionaCampo(AliqIcm, QStringLiteral("ALIQICM"), false, [this] { return AliqIcmExit2(); });
    Prepara();
    if (Grade())
        Grade()->setColumnWidth(0, 40);
    CadEst = this;
}

bool TCadEst::AliqIcmExit2()
{
    if (!AliqIcm->isEnabled())
        return true;
    if (AliqIcm->Valor() == 0.0)
        return Recusa(AliqIcm, QStringLiteral("Valor da Alíquota não pode ser igual a zero !"));
    return true;
}
