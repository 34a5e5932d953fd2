#pragma once

#include "core/MaquinaOpcao.h"
#include "registers/customers/ListaConsultasOftalmologicas.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <span>

class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class TConexao;

// Page "Dados Oftalmológicos" of the customer register: the consultations of
// the customer are typed into a list kept in memory and written only when the
// customer is saved (PAtualizaCodigoConsultas, inside the save transaction).
class TDadosOftalmologicos : public QWidget
{
    Q_OBJECT
public:
    explicit TDadosOftalmologicos(QWidget* parent = nullptr);

    // The customer's name (the patient of a new consultation) and whether the
    // register is in inclusion or alteration.
    std::function<QString()> NomeCliente;
    std::function<bool()> Editando;

    // Reopens the consultations of the code ("" or "00000000": none).
    void PMostraDadosOftalmologicos(TConexao* conexao, const QString& codigo);
    // Replaces the stored consultations of the customer by the list; runs in
    // the caller's transaction.
    void PAtualizaCodigoConsultas(TConexao* conexao, const QString& codigo) const;
    // The register entered or left an operation.
    void PHabilitaBotoes(bool editando);
    // The manufacturer code of "LONGE" or "PERTO" left with Enter: empty opens
    // the search, a code is zero-filled and looked up. False when refused (the
    // code is cleared and focused); a found far-vision one moves to "Perto".
    bool PFabricante(const QString& distancia);
    void PPreencheGridConsultas();

    QTableWidget* GridConsultas = nullptr;
    QTabWidget* PaginasConsulta = nullptr;
    QPushButton* BtIncluirConsulta = nullptr;
    QPushButton* BtAlterarConsulta = nullptr;
    QPushButton* BtExcluirConsulta = nullptr;
    QPushButton* BtGravarConsulta = nullptr;
    QPushButton* BtCancelarConsulta = nullptr;
    QPushButton* BtImagem = nullptr;
    // The register's connection (the logo is written on it).
    TConexao* ConexaoBanco = nullptr;

    // "Configurar logo para impressão.": the branch's FILIAIS.LogoFilial, a
    // BMP file as it is, any other picture converted to BMP.
    void PConfiguraLogo();
    QLineEdit* DataConsulta = nullptr;
    QLineEdit* Paciente = nullptr;

    // Whether the register has an operation under way (printing needs one).
    std::function<bool()> TemOperacao;
    QPushButton* BtImprimirConsulta = nullptr;

    // "Imprimir consulta": the consultation loaded on the page, on one A4
    // page, handed to TImpressaoConsultaOftalmologica::Saida.
    void PImprimeConsulta();

    const QList<QVariantMap>& Consultas() const { return m_lista.Lista(); }

    // A labelled text field of a consultation: label (UTF-8), column (after
    // the distance, on the distance pages) and size (0: no limit).
    struct TLinhaCampo {
        const char* rotulo;
        const char* coluna;
        int tamanho;
    };

private:
    void CriaPaginaConsulta();
    void CriaPaginaDistancia(const QString& dist);
    void CriaPaginaPrisma();
    void CriaGrade(QVBoxLayout* l);
    void CriaBotoes(QVBoxLayout* l);
    void LigaBotoes();
    void PLimpaConsulta();
    void PHabilitaConsulta(bool habilita);
    void PCarregaConsulta();
    QString DescricaoFabricante(const QString& codigo) const;
    TListaConsultasOftalmologicas::TTextos TextosDaPagina() const;
    void MostraTextos(const TListaConsultasOftalmologicas::TTextos& textos);
    QLineEdit* NovoCampo(const QString& coluna, int tamanho = 0);
    void DeclaraLinhas(QFormLayout* f, std::span<const TLinhaCampo> linhas, const QString& prefixo = QString());

    TListaConsultasOftalmologicas m_lista;
    QHash<QString, QLineEdit*> m_campos;
    QHash<QString, QLineEdit*> m_descFabricante; // by distance, "LONGE" or "PERTO"
    QButtonGroup* m_tipoPrisma = nullptr;
    TMaquinaOpcao m_operacao;
    bool m_selecionada = false;
};
