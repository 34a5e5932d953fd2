#pragma once

// Camada de XML das NF-e: nós tipados sobre a árvore do libxml2.
//
// Cada classe de nó descreve seus membros numa tabela (TDefClasse); os
// acessores tipados das classes geradas só chamam as operações genéricas
// daqui. As referências entregues (std::shared_ptr) partilham a posse do
// documento: a árvore vive enquanto algum nó dela for mantido e some com o
// último, sem ciclo entre documento e nós.

#include "core/Excecoes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

namespace nfexml {

// Falha da camada de XML (textos do próprio componente, como o original).
class EXMLErro : public Exception
{
public:
    using Exception::Exception;
};

class TXMLNode;
class TXMLNodeCollection;
struct TDocumentoXML;
using IXMLNode = std::shared_ptr<TXMLNode>;

enum class TTipoMembro { Texto, Atributo, Filho, Lista };

struct TDefClasse;

struct TDefMembro
{
    TTipoMembro tipo;
    const char* nome;
    const TDefClasse* classe;     // filho: a classe; lista: a classe da lista
    const TDefClasse* classeItem; // lista: a classe do item
    const char* ns;               // nulo: o namespace do próprio nó
};

struct TDefClasse
{
    const char* nome;
    TXMLNode* (*criar)();
    const TDefMembro* membros;
    int quantos;
    // Coleções que são o próprio elemento (Transforms, Transform).
    bool colecaoPropria = false;
    const TDefClasse* item = nullptr;
    const char* tagItem = nullptr;
};

inline constexpr const char* NS_NFE = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* NS_DSIG = "http://www.w3.org/2000/09/xmldsig#";

// Prepara o libxml2 (uma vez, no início, na linha principal): inicia o
// analisador e instala o único carregador de entidades externas do
// programa, que só serve arquivos das pastas de esquemas registradas.
void InicializaXml();
// Acrescenta uma pasta cujos arquivos o carregador de entidades pode ler.
void RegistraPastaEsquemas(const QString& pasta);

class TXMLNode
{
public:
    TXMLNode() = default;
    virtual ~TXMLNode();
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    // Classe do nó; nula para um nó simples, sem classe registrada.
    virtual const TDefClasse* Definicao() const { return nullptr; }

    QString NodeName() const;
    QString LocalName() const;
    QString NamespaceURI() const;
    QString Prefix() const;
    // Texto do elemento: um só nó de texto ou CDATA (ou nenhum).
    QString Text() const;
    void SetText(const QString& texto);
    // O XML do nó inteiro, sem formatação.
    QString XML() const;
    IXMLNode ParentNode() const;
    // Nós filhos de qualquer tipo (texto, comentário, elemento).
    int ChildNodeCount() const;
    // Elementos filhos como nós, na ordem do documento.
    std::vector<IXMLNode> ChildElements();
    bool HasAttribute(const char* nome) const;

    _xmlNode* NoLibxml() const { return m_no; }
    std::shared_ptr<TDocumentoXML> Documento() const;

    // Operações genéricas dos membros (usadas pelos acessores gerados).
    QString LeTexto(const char* nome, const char* ns = nullptr);
    void GravaTexto(const char* nome, const QString& valor, const char* ns = nullptr);
    QString LeAtributo(const char* nome);
    void GravaAtributo(const char* nome, const QString& valor);
    TXMLNode* Membro(const char* nome, const char* ns = nullptr);
    TXMLNodeCollection* ListaPorTag(const char* tag) const;

    // Registra a classe dos filhos de uma tag; refaz a lista de filhos.
    void RegistraFilho(const char* tag, const TDefClasse* classe, const char* ns = nullptr);

    // Referência que partilha a posse do documento.
    template <class T>
    std::shared_ptr<T> Ref(T* no) const
    {
        return std::shared_ptr<T>(DocumentoVivo(), no);
    }
    // Converte um nó para a classe pedida ("Interface not supported").
    template <class T>
    std::shared_ptr<T> Converte(TXMLNode* no) const
    {
        if (!no || no->Definicao() != &T::Def)
            ErroInterface();
        return Ref(static_cast<T*>(no));
    }

    // Estrutura interna, para a coleção e o documento.
    void Inicia(TDocumentoXML* doc, TXMLNode* pai, _xmlNode* no);
    // Os elementos filhos, na ordem do documento; o objeto de cada um é
    // feito quando pedido (Filho).
    size_t QuantosFilhos();
    _xmlNode* NoFilho(size_t i) { return m_nosFilhos[i]; }
    TXMLNode* Filho(size_t i);
    unsigned VersaoFilhos() const { return m_versao; }
    TXMLNode* AnexaElemento(_xmlNode* novo, _xmlNode* antesDe);
    void SoltaFilho(TXMLNode* filho);

protected:
    virtual void AfterConstruction();
    [[noreturn]] static void ErroInterface();
    std::shared_ptr<void> DocumentoVivo() const;
    std::unique_ptr<TXMLNode> CriaNoPara(_xmlNode* el);
    _xmlNode* NovoElemento(const char* nome, const char* ns);
    // A posição do elemento do membro entre os filhos (criado vazio, no
    // fim, quando falta).
    size_t IndiceMembro(const char* nome, const char* ns);
    void FazFilhos();

    struct TRegistro
    {
        const char* tag;
        const TDefClasse* classe;
        const char* ns;
    };

    TDocumentoXML* m_doc = nullptr;
    TXMLNode* m_pai = nullptr;
    _xmlNode* m_no = nullptr;
    std::vector<TRegistro> m_registros;
    bool m_filhosFeitos = false;
    unsigned m_versao = 0;
    // Lado a lado: o elemento e o seu objeto (nulo até ser pedido).
    std::vector<_xmlNode*> m_nosFilhos;
    std::vector<std::unique_ptr<TXMLNode>> m_filhos;
    std::vector<std::unique_ptr<TXMLNodeCollection>> m_listas;
};

// Lista dos filhos de uma tag: sobre o elemento do pai (listas comuns) ou
// sobre o próprio elemento (Transforms, Transform).
class TXMLNodeCollection : public TXMLNode
{
public:
    int Count();
    IXMLNode Nodes(int indice);
    void Clear();
    void Delete(int indice);
    int Remove(const IXMLNode& no);

    void IniciaLista(TXMLNode* dono, const TDefClasse* item, const char* tag, const char* ns);
    const char* Tag() const { return m_tag; }

protected:
    void AfterConstruction() override;
    TXMLNode* ItemNo(int indice);
    TXMLNode* AddNo();
    TXMLNode* InsertNo(int posicao);
    const std::vector<TXMLNode*>& Itens();

    TXMLNode* m_dono = nullptr;
    const TDefClasse* m_item = nullptr;
    const char* m_tag = nullptr;
    const char* m_nsItem = nullptr;
    std::vector<TXMLNode*> m_itens;
    unsigned m_versaoItens = ~0u;
};

// Lista tipada: Add, Insert e o item na posição como a classe do item.
template <class TItem>
class TXMLLista : public TXMLNodeCollection
{
public:
    std::shared_ptr<TItem> Add() { return Converte<TItem>(AddNo()); }
    std::shared_ptr<TItem> Insert(int posicao) { return Converte<TItem>(InsertNo(posicao)); }
    std::shared_ptr<TItem> Get_Item(int indice) { return Converte<TItem>(ItemNo(indice)); }
    std::shared_ptr<TItem> operator[](int indice) { return Get_Item(indice); }
};

// Um documento: a árvore do libxml2 e o objeto do elemento raiz.
struct TDocumentoXML : std::enable_shared_from_this<TDocumentoXML>
{
    _xmlDoc* doc = nullptr;
    std::unique_ptr<TXMLNode> raiz;
    std::vector<std::unique_ptr<TXMLNode>> soltos;
    std::vector<_xmlNode*> nosSoltos;

    TDocumentoXML();
    ~TDocumentoXML();
    // Documentos vivos no processo (para conferir que todos são liberados).
    static int Vivos();
    // O documento inteiro, com a declaração, em UTF-8.
    QByteArray Texto(bool formatado = false) const;
    void Salva(const QString& arquivo) const;

private:
    static std::atomic<int> s_vivos;
};

// Lê um documento de um arquivo ou da memória (entrada de fora): sem rede,
// sem DTD externa, sem expandir entidades; os brancos entre elementos são
// descartados (mantidos com tiraBrancos falso, para conferir uma assinatura
// sobre o documento tal como está no arquivo). Falha com o erro do analisador.
std::shared_ptr<TDocumentoXML> LeDocumento(const QString& arquivo);
std::shared_ptr<TDocumentoXML> LeDocumentoMemoria(const QByteArray& xml, const QString& nome = QString(),
                                                  bool tiraBrancos = true);
// Liga o elemento raiz: da classe dada quando o nome e o namespace batem,
// senão um nó simples. Devolve a raiz.
IXMLNode LigaRaiz(const std::shared_ptr<TDocumentoXML>& doc, const char* nome, const char* ns,
                  const TDefClasse* classe);
// Um documento novo, vazio, com a raiz dada no namespace dado.
IXMLNode NovoDocumento(const char* nome, const char* ns, const TDefClasse* classe);

template <class T>
std::shared_ptr<T> ConverteRaiz(const IXMLNode& raiz)
{
    return raiz->Converte<T>(raiz.get());
}

} // namespace nfexml
