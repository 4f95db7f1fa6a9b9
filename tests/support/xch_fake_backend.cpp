#include "xch_fake_backend.h"

#include <algorithm>
#include <utility>

namespace tl::test {

std::string FakeChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "\\" + name;
}

namespace {

std::string ParentPath(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LastName(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FakeBackend::Node& FakeBackend::AddFolder(const std::string& path) {
    Node node;
    node.path = path;
    node.folder = true;
    nodes_.push_back(std::move(node));
    return nodes_.back();
}

FakeBackend::Node& FakeBackend::AddVariable(const std::string& path, XchBytes header, XchBytes data,
                                            std::string type) {
    Node node;
    node.path = path;
    node.size = static_cast<std::uint32_t>(data.size());
    node.header = std::move(header);
    node.data = std::move(data);
    node.type = std::move(type);
    nodes_.push_back(std::move(node));
    return nodes_.back();
}

const FakeBackend::Node* FakeBackend::Find(const std::string& path) const {
    for (const Node& node : nodes_)
        if (node.path == path) return &node;
    return nullptr;
}

FakeBackend::Node* FakeBackend::FindMutable(const std::string& path) {
    return const_cast<Node*>(Find(path));
}

std::vector<const FakeBackend::Node*> FakeBackend::ChildrenOf(const std::string& path) const {
    std::vector<const Node*> children;
    for (const Node& node : nodes_)
        if (!node.path.empty() && ParentPath(node.path) == path) children.push_back(&node);
    return children;
}

void FakeBackend::Enumerate(CExchangeRequest& request) {
    ++enumerateCalls;
    const std::string path = request.item->GetPath();
    enumerated.push_back(path);
    for (const Node* node : ChildrenOf(path)) {
        CItemInfo info;
        info.name = LastName(node->path);
        info.size = node->size;
        info.type = node->folder ? std::string() : node->type;
        info.time = node->time;
        request.item->AddOrUpdateChild(info);
    }
}

int FakeBackend::ReadHeader(CExchangeRequest& request, XchBytes& header, int) {
    const std::string path = request.item->GetPath();
    headerReads.push_back(path);
    const Node* node = Find(path);
    if (!node || node->folder) return 0;
    header = node->header;
    return 1;
}

int FakeBackend::ReadData(CExchangeRequest& request, XchBytes& data) {
    const std::string path = request.item->GetPath();
    dataReads.push_back(path);
    const Node* node = Find(path);
    if (!node || node->folder) return 0;
    data = node->data;
    return 1;
}

int FakeBackend::CheckIncoming(CExchangeRequest& request, const XchBytes&, const std::string& name,
                               std::uint8_t& condition, int) {
    const std::string destination = request.item->GetPath();
    if (const auto error = memoryErrors_.find(destination); error != memoryErrors_.end()) {
        condition = error->second;
        return 0;
    }
    const std::string path = FakeChildPath(destination, name);
    if (const auto set = conditions_.find(path); set != conditions_.end())
        condition = set->second;
    else
        condition = Find(path) ? kXchConditionExists : 0;
    return 1;
}

int FakeBackend::Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                       const std::string& name) {
    const std::string destination = request.item->GetPath();
    writes.push_back({destination, name, header, data});
    const std::string path = FakeChildPath(destination, name);
    if (Node* node = FindMutable(path)) {
        node->header = header;
        node->data = data;
        node->size = static_cast<std::uint32_t>(data.size());
    } else {
        AddVariable(path, header, data);
    }
    return 1;
}

int FakeBackend::CreateFolder(CExchangeRequest& request, const std::string& name) {
    if (refuseFolders) return 0;
    const std::string path = FakeChildPath(request.item->GetPath(), name);
    createdFolders.push_back(path);
    if (!Find(path)) AddFolder(path);
    return 1;
}

int FakeBackend::Rename(CExchangeItemRef item, const std::string& newName) {
    Node* node = FindMutable(item->GetPath());
    if (!node) return 0;
    const std::string old = node->path;
    const std::string renamed = FakeChildPath(ParentPath(old), newName);
    for (Node& n : nodes_) {
        if (n.path == old)
            n.path = renamed;
        else if (n.path.compare(0, old.size() + 1, old + "\\") == 0)
            n.path = renamed + n.path.substr(old.size());
    }
    return 1;
}

int FakeBackend::DeleteFolder(CExchangeRequest& request) {
    const std::string path = request.item->GetPath();
    deletes.push_back(path);
    const auto before = nodes_.size();
    std::erase_if(nodes_, [&](const Node& n) {
        return n.path == path || n.path.compare(0, path.size() + 1, path + "\\") == 0;
    });
    return nodes_.size() != before;
}

int FakeBackend::DeleteItem(CExchangeRequest& request) {
    const std::string path = request.item->GetPath();
    deletes.push_back(path);
    return std::erase_if(nodes_, [&](const Node& n) { return n.path == path; }) != 0;
}

int FakeBackend::IsHiddenFolder(const std::string& name) {
    return std::find(hiddenFolders.begin(), hiddenFolders.end(), name) != hiddenFolders.end() ? 1 : 0;
}

int FakeBackend::IsSystemFolder(const std::string& name) {
    return std::find(systemFolders.begin(), systemFolders.end(), name) != systemFolders.end() ? 1 : 0;
}

int FakeBackend::MoveItem(CExchangeRequest& request, CExchangeItemRef destination) {
    if (!allowMoves || !destination) return 0;
    const std::string from = request.item->GetPath();
    const std::string to = FakeChildPath(destination->GetPath(), LastName(from));
    Node* node = FindMutable(from);
    if (!node || node->folder) return 0;
    moves.push_back(from + " -> " + to);
    if (to == from) return 1;
    std::erase_if(nodes_, [&](const Node& n) { return n.path == to; });
    FindMutable(from)->path = to;
    return 1;
}

int FakeBackend::MoveFolder(CExchangeRequest& request, CExchangeItemRef destination) {
    if (!allowMoves || !destination) return 0;
    const std::string from = request.item->GetPath();
    const std::string to = FakeChildPath(destination->GetPath(), LastName(from));
    const Node* node = Find(from);
    if (!node || !node->folder || to == from) return 0;
    moves.push_back(from + " -> " + to);
    // Into a folder of that name: its contents merge into it.
    if (Find(to)) std::erase_if(nodes_, [&](const Node& n) { return n.path == from; });
    for (Node& n : nodes_) {
        if (n.path == from)
            n.path = to;
        else if (n.path.compare(0, from.size() + 1, from + "\\") == 0)
            n.path = to + n.path.substr(from.size());
    }
    return 1;
}

}  // namespace tl::test
